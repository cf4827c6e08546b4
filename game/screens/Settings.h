#pragma once

#include "game/ui/KDialog.h"

// The player's options: the music and sound volumes, the social-network login and push notifications.
class Settings : public KDialog {
public:
    static Settings* createDialog(engine::ColorLayer* layer);

protected:
    Settings() = default;
};
