/*
 * Computes the play-state fingerprint with FNV-1a over 64 bits. Each field's hash starts from the
 * hashed path of record names and array indices above it, then takes the field's own name and
 * bytes. Every field hash is spread by finish and added into one total. A FieldSum carries a path
 * hash and a pointer to the outermost sum. The inner FieldSums made by field() add into that same
 * total, so each fieldsOf overload only lists its record's fields by name through the F macro.
 * stateChecksum seeds the walk with the attempt, the middle flag and the restart background.
 */
#include "app/checksum.h"

#include "state/attempt.h"
#include "state/stage_record.h"

// FNV-1a, 64 bits: plain, fast enough for a few megabytes, and the same everywhere.
constexpr uint64_t FnvPrime = 1099511628211ull;

static uint64_t mix(uint64_t h, const void* data, size_t bytes) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // Each byte is XORed in and then multiplied by the prime, which is the FNV-1a order.
    for (size_t i = 0; i < bytes; i++) h = (h ^ p[i]) * FnvPrime;
    return h;
}

static uint64_t mixName(uint64_t h, const char* name) {
    for (; *name; name++) h = (h ^ uint8_t(*name)) * FnvPrime;
    // A '.' closes each name, so the path "ab" then "c" hashes differently from "a" then "bc".
    return (h ^ '.') * FnvPrime;
}

// Spreads a field's hash over all 64 bits, so sums of them do not cancel out.
static uint64_t finish(uint64_t h) {
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

// The inner path extends the outer one by the name, and for an array element also by the raw bytes
// of its int index. Index -1 marks a lone record, so it adds no index bytes. The total pointer is
// copied, so every add lands in the outermost FieldSum's own, and that FieldSum must outlive its
// inner ones.
FieldSum::FieldSum(FieldSum& outer, const char* name, int index) : path(mixName(outer.path, name)), total(outer.total) {
    if (index >= 0) path = mix(path, &index, sizeof index);
}

// The field's name joins the path before its bytes. For example, attempt.shots[3].x hashes
// "attempt.", "shots.", the bytes of 3, "x." and then the bytes of x. Unsigned addition wraps, so
// the order of the adds never changes the total.
void FieldSum::add(const char* name, const void* bytes, size_t size) {
    *total += finish(mix(mixName(path, name), bytes, size));
}

// ---- The records' fields, by name ---------------------------------------------------------------

#define F(name) f.field(#name, r.name)

static void fieldsOf(FieldSum& f, const TileMap& r) {
    F(tileLayer);
    F(objectLayer);
}

static void fieldsOf(FieldSum& f, const PlayerState& r) {
    // The comma operator only puts several fields on one line. The order in which they run does
    // not affect the sum.
    F(x), F(y), F(col), F(row), F(vx), F(vy), F(airborne), F(facing), F(power), F(onIce);
    F(springState), F(carryState), F(carryIndex), F(pipeEntry), F(pipeState), F(pipeTimer), F(pipeLink);
    F(hurtBlink), F(hurtTimer), F(starActive), F(starTimer), F(missState), F(missScale), F(missAngle);
    F(walkTick), F(walkFrame);
}

static void fieldsOf(FieldSum& f, const Camera& r) {
    F(offsetX), F(offsetY), F(firstCol), F(firstRow), F(shakeOn), F(shakePhase), F(shakeX), F(shakeY);
    F(shakeAmount);
}

static void fieldsOf(FieldSum& f, const AutoScroll& r) { F(mode), F(phase), F(vx), F(vy), F(returnTimer); }

static void fieldsOf(FieldSum& f, const Shot& r) {
    F(x), F(y), F(vx), F(vy), F(col), F(row), F(life), F(active), F(rotation);
}

static void fieldsOf(FieldSum& f, const Fragment& r) { F(x), F(y), F(vx), F(vy); }
static void fieldsOf(FieldSum& f, const FragmentBurst& r) { F(kind), F(timer), F(pieces); }
static void fieldsOf(FieldSum& f, const StarSparkle& r) { F(x), F(y), F(vx), F(vy), F(active), F(life); }
static void fieldsOf(FieldSum& f, const PipeExit& r) { F(x), F(y), F(linked); }

static void fieldsOf(FieldSum& f, const WalkerTable& r) {
    F(x), F(y), F(cellCol), F(cellRow), F(vx), F(vy), F(alive), F(id), F(state), F(timer), F(count);
}

static void fieldsOf(FieldSum& f, const Enemy2Table& r) {
    F(x), F(y), F(originX), F(cellCol), F(cellRow), F(vx), F(vy), F(alive), F(id), F(state), F(timer);
    F(bombX), F(bombY), F(bombCol), F(bombRow), F(bombVy), F(bombTimer), F(bombState), F(bombScale), F(count);
}

static void fieldsOf(FieldSum& f, const Enemy3Table& r) {
    F(x), F(y), F(cellCol), F(cellRow), F(vx), F(vy), F(alive), F(id), F(state), F(timer);
    F(bombX), F(bombY), F(bombCol), F(bombRow), F(bombVx), F(bombVy), F(bombTimer), F(bombState), F(bombScale);
    F(count);
}

static void fieldsOf(FieldSum& f, const Enemy5Table& r) {
    F(x), F(y), F(cellCol), F(cellRow), F(vx), F(vy), F(angle), F(state), F(id), F(broken), F(breakTimer);
    F(pieceX), F(pieceY), F(pieceVx), F(pieceVy), F(piecesActive), F(count);
}

static void fieldsOf(FieldSum& f, const Enemy6Table& r) {
    F(x), F(y), F(originX), F(originY), F(cellCol), F(cellRow), F(vy), F(state), F(id), F(shatterTimer);
    F(grow), F(pieceX), F(pieceY), F(pieceVx), F(pieceVy), F(shattered), F(count);
}

static void fieldsOf(FieldSum& f, const Enemy7Table& r) {
    F(x), F(y), F(originX), F(originY), F(cellCol), F(cellRow), F(vy), F(alive), F(state), F(id), F(timer);
    F(count);
}

static void fieldsOf(FieldSum& f, const Enemy8Table& r) {
    F(x), F(y), F(cellCol), F(cellRow), F(vx), F(vy), F(alive), F(id), F(count);
}

static void fieldsOf(FieldSum& f, const BossShot& r) {
    F(x), F(y), F(cellCol), F(cellRow), F(vx), F(vy), F(spin), F(active);
}

static void fieldsOf(FieldSum& f, const Boss1& r) {
    F(x), F(y), F(speed), F(state), F(maxHp), F(hp), F(hpGauge), F(hurt), F(hurtTimer), F(direction);
    F(angle), F(scale);
}

static void fieldsOf(FieldSum& f, const Boss2& r) {
    F(x), F(y), F(vx), F(vy), F(state), F(phase), F(maxHp), F(hp), F(hpGauge), F(hurt), F(hurtTimer);
    F(shots), F(angle), F(scale);
}

// Boss3 and Boss4 keep the same fields.
template <class B>
static void fieldsOfShooter(FieldSum& f, const B& r) {
    F(x), F(y), F(state), F(frameCounter), F(maxHp), F(hp), F(hpGauge), F(hurt), F(hurtTimer), F(shots);
    F(angle), F(scale);
}
static void fieldsOf(FieldSum& f, const Boss3& r) { fieldsOfShooter(f, r); }
static void fieldsOf(FieldSum& f, const Boss4& r) { fieldsOfShooter(f, r); }

static void fieldsOf(FieldSum& f, const KeyTable& r) { F(x), F(y), F(colour), F(count); }
static void fieldsOf(FieldSum& f, const KeyBlockTable& r) { F(x), F(y), F(state), F(alpha), F(count); }

// There is one overload per Segments size, because each size is a distinct type even though the
// field names are the same.
template <int Segments>
static void fieldsOf(FieldSum& f, const ExtendBlockTable<Segments>& r) {
    F(state), F(x), F(y), F(col), F(row), F(vx), F(vy), F(delay), F(count);
}

static void fieldsOf(FieldSum& f, const KCoinTable& r) { F(x), F(y), F(kind), F(present), F(count); }
static void fieldsOf(FieldSum& f, const ItemBlockTable& r) { F(x), F(y), F(item), F(state), F(count); }

static void fieldsOf(FieldSum& f, const TogeTable& r) { F(x), F(y), F(col), F(row), F(vx), F(vy), F(kind), F(count); }

static void fieldsOf(FieldSum& f, const FallStoneTable& r) { F(x), F(y), F(vy), F(state), F(cols), F(row), F(count); }

static void fieldsOf(FieldSum& f, const LiftTable& r) {
    F(x), F(y), F(col), F(row), F(vx), F(vy), F(direction), F(size), F(started), F(count);
}

template <int Arms>
static void fieldsOf(FieldSum& f, const KuruKuruLiftTable<Arms>& r) {
    F(cx), F(cy), F(direction), F(angle), F(dx), F(dy), F(ax), F(ay), F(prevX), F(count);
}

static void fieldsOf(FieldSum& f, const SpringTable& r) {
    F(x), F(y), F(vx), F(vy), F(col), F(row), F(state), F(press), F(count);
}

static void fieldsOf(FieldSum& f, const GoalFlag& r) { F(x), F(y), F(present); }

static void fieldsOf(FieldSum& f, const StageStatus& r) {
    F(introBanner), F(bannerX), F(bannerHold), F(timeLeft), F(timeTick), F(paused), F(missTimer);
    F(clearState), F(clearTimer), F(clearWait), F(retryChoice), F(bossPhase), F(bossKind), F(bossDefeated);
    F(stageCoins), F(mutekiFrequency), F(heroPlaced), F(enemyTally), F(coinsLeft), F(keysHeld);
    F(backgroundIndex), F(pendingBackground);
}

static void fieldsOf(FieldSum& f, const HazardState& r) {
    F(gasMode), F(gasX), F(gasY), F(gasVx), F(gasVy), F(magmaActive), F(magmaY), F(magmaSpeed);
}

static void fieldsOf(FieldSum& f, const Attempt& r) {
    // Members that are arrays of records go through the one- or two-dimensional overloads. Each
    // element is hashed under its flattened index, which is i*N+j. Arrays of numbers are hashed
    // whole as one field.
    F(tileMap), F(player), F(camera), F(autoScroll), F(status), F(hazards), F(shots), F(fragmentBursts);
    F(starSparkles), F(pipeExits), F(enemy1), F(enemy2), F(enemy3), F(enemy4), F(enemy5), F(enemy6), F(enemy7);
    F(enemy8), F(boss1), F(boss2), F(boss3), F(boss4), F(keys), F(keyBlocks), F(extendBlocks8);
    F(extendBlocks16), F(extendBlocks24), F(kCoins), F(itemBlocks), F(toges), F(fallStones), F(lifts);
    F(kuruKuruSmall), F(kuruKuruLarge), F(springs), F(goalFlag);
}

static void fieldsOf(FieldSum& f, const MiddleFlag& r) { F(x), F(y), F(state); }

#undef F

// The attempt, and what of the stage record play changes.
uint64_t stateChecksum() {
    // This is the root FieldSum: its path is the FNV offset basis and its own total starts at 0,
    // so an empty walk would return 0.
    FieldSum f;
    f.field("attempt", attempt);
    f.field("middleFlag", middleFlag);
    f.field("restartBackground", restartBackground);
    return f.sum();
}
