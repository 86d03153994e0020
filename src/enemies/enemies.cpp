// The enemy step of stage play: every kind in its fixed order, from the table of kinds.
#include "enemies/enemies.h"

#include "stage/stage_file.h"

static const EnemyInfo* const enemyKinds[EnemyKindCount] = {&enemy1Info, &enemy2Info, &enemy3Info, &enemy4Info,
                                                            &enemy5Info, &enemy6Info, &enemy7Info, &enemy8Info};

const EnemyInfo* enemyInfoOfCode(int code) {
    for (const EnemyInfo* k : enemyKinds)
        if (k->code == code) return k;
    return nullptr;
}

void updateEnemies() {
    for (const EnemyInfo* k : enemyKinds) k->update();
}

void drawEnemies() {
    for (const EnemyInfo* k : enemyKinds) k->draw();
}

void shootEnemies(ShotKind kind, Shot& s) {
    for (const EnemyInfo* k : enemyKinds)
        if (k->shot) k->shot(kind, s);
}
