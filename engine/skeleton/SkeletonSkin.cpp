/*
 * Files attachments in an ordered map under slot and name, and hands out pointers into that map.
 */
#include "engine/skeleton/SkeletonSkin.h"

namespace engine {

bool SkeletonSkin::addAttachment(int slot, SkeletonAttachment attachment)
{
    // The key copies the name before the attachment is moved away.
    std::pair<int, std::string> key{slot, attachment.name};
    return attachments.emplace(std::move(key), std::move(attachment)).second;
}

const SkeletonAttachment* SkeletonSkin::findAttachment(int slot, const std::string& attachmentName) const
{
    const auto found = attachments.find({slot, attachmentName});
    return found == attachments.end() ? nullptr : &found->second;
}

} // namespace engine
