#include "host/desktop/EnemyDodge.h"

#include "game/objects/Enemy.h"

#include <gtest/gtest.h>

namespace {

using desktop::EnemyDodge;
using desktop::FieldObject;
using desktop::PlayField;

// The bot at the top of its bounce in the middle of the screen, an enemy coming at it from the right.
TEST(EnemyDodgeTest, KeepsOutOfTheWayOfAnEnemyComingAtTheBot)
{
    PlayField field;
    field.width = 800.0f;
    field.height = 1420.0f;
    field.bot = {400.0f, 300.0f};
    field.gravity = 98.0f;
    field.physicsSpeed = 4.2f;
    field.tiltSpeed = 2500.0f;
    field.frameTime = 1.0f / 60.0f;
    const EnemyDodge alone(field, 20.0f, 25.0f);
    EXPECT_FLOAT_EQ(alone.bestTilt(1.0f, 1.5f), 1.0f);

    FieldObject enemy;
    enemy.kind = FieldObject::Kind::ENEMY;
    enemy.motion = Enemy::LINEAR_LEFT_END;
    enemy.box = {470.0f, 257.0f, 86.0f, 86.0f};
    enemy.velocity = {-300.0f, 0.0f};
    field.objects.push_back(enemy);
    const EnemyDodge dodge(field, 20.0f, 25.0f);
    // Heading right meets it at once; going left keeps ahead of it.
    EXPECT_LT(dodge.clearFor(400.0f + 2500.0f / 60.0f, 300.0f, 0.0f, field.frameTime, 1.5f), 0.2f);
    EXPECT_LT(dodge.bestTilt(1.0f, 1.5f), 0.0f);
}

} // namespace
