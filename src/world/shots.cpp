#include "world/shots.h"

#include "app/resources.h"
#include "world/hero.h"

Shot shots[ShotKinds][ShotSlots];

struct ShotLaunch {
    float hand;    // distance in front of the hero's centre
    float speed;   // forward speed
    float vy;
};

static const ShotLaunch launches[ShotKinds] = {
    {8, 6, 0},     // A rolls away along the ground
    {8, 6, 0},     // B
    {20, 6, -3},   // C is thrown in an arc
    {20, 20, 0},   // D flies straight
};

bool fireShot(ShotKind kind)
{
    for (Shot& s : shots[kind]) {
        if (s.active) continue;
        const ShotLaunch& l = launches[kind];
        float ahead = player.facing == 1 ? 1.0f : -1.0f;
        s = Shot{};
        s.x = player.x + ahead * l.hand;
        s.y = player.y;
        s.vx = ahead * l.speed;
        s.vy = l.vy;
        s.life = ShotLife;
        s.active = 1;
        playSe(SeItemShot);
        return true;
    }
    return false;
}
