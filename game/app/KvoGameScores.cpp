#include "game/app/KvoGame.h"

#include "game/app/JsonReader.h"

#include "engine/platform/MessageBox.h"

// This build keeps no local scores and only checks the friends' list it is sent.

void KvoGame::loadHighScoreList()
{
    highScoreList.clear();
}

int KvoGame::getHighScore() const
{
    return highScoreList.empty() ? 0 : highScoreList.front();
}

void KvoGame::addScoreToScoreList(int) {}

void KvoGame::handleFBFriendsScore(const char* json)
{
    rapidjson::Document document;
    if (!json::parse(json, document)) {
        engine::MessageBox::show("JSON Parsing error", "Error Code:102!");
    }
}
