#pragma once

#include "engine/skeleton/SkeletonAttachment.h"

#include <map>
#include <string>
#include <utility>

namespace engine {

// A named set of attachments, each filed under (slot index, attachment name).
class SkeletonSkin {
public:
    explicit SkeletonSkin(std::string skinName) : name(std::move(skinName)) {}

    const std::string& getName() const { return name; }
    // False when the slot already has an attachment of that name in this skin.
    bool addAttachment(int slot, SkeletonAttachment attachment);
    // Null when this skin has no such attachment.
    const SkeletonAttachment* findAttachment(int slot, const std::string& attachmentName) const;

private:
    std::string name;
    std::map<std::pair<int, std::string>, SkeletonAttachment> attachments;
};

} // namespace engine
