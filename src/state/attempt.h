#pragma once
// Every record one attempt at a stage plays with, in one place. The stage build
// starts each attempt (a retry too) with resetAttempt(), one assignment, so
// nothing of an earlier attempt or another stage survives; the checksum reads
// every field (a new field goes into its list in app/checksum.cpp). What lives
// longer is in state/stage_record.h (one stage file) and in the records of the
// subsystems that keep it for the whole run.
#include <cstdint>

// ---- The tile map -------------------------------------------------------------------------------

constexpr int MapCells = 1024;           // playable columns and rows
constexpr int MapStride = MapCells + 2;  // with the border
constexpr int CellSize = 40;

struct TileMap {
    uint8_t tileLayer[MapStride * MapStride];  // index row * MapStride + col
    uint8_t objectLayer[MapStride * MapStride];
};

// ---- The hero -----------------------------------------------------------------------------------

// Why the hero missed; 0 while playing.
enum MissCause { MissNone = 0, MissHit = 1, MissPoisoned = 2, MissTimeOut = 3, MissCrushed = 4, MissBurnt = 5 };

// A pipe trip's four phases of 60 frames; 0 outside a pipe.
enum PipePhase { PipeNone = 0, PipeSinking = 1, PipeComingDown = 2, PipeRising = 3, PipeComingUp = 4 };

struct PlayerState {
    float x, y;                   // centre of the 40x120 sprite frame; feet at y + 60
    int col, row;                 // cell of (x, y) from the last collision pass
    float vx, vy;                 // px per frame; vx within -6..6, vy never above 15
    int airborne;                 // 1 while jumping or falling
    int facing;                   // 0 left, 1 right
    int power;                    // 0 small, 1 big, 2 shot A, 3 shot C, 4 shot B, 5 shot D
    int onIce;                    // landed on ice in the last collision pass
    int springState;              // 1: standing on a pressed spring, the jump is a spring jump
    int carryState;               // 0 nothing, 1 a spring within reach, 2 carrying it
    int carryIndex;               // the spring's index in the spring table
    int pipeEntry;                // 0, 1 on a floor pipe's middle, 2 bumped a ceiling pipe's middle
    int pipeState;                // PipePhase: 0 none, 1 sinking, 2 coming out down, 3 rising, 4 coming out up
    int pipeTimer;                // frames in the current pipe phase
    int pipeLink;                 // 0..11, link of the last link marker touched
    int hurtBlink, hurtTimer;     // post-damage invulnerability
    int starActive, starTimer;    // star invincibility
    int missState;                // MissCause: 0 playing, else why the hero missed
    double missScale, missAngle;  // the burnt-hero frame's shrink and spin
    float walkTick;               // walking distance accumulator for the walk frames
    int walkFrame;                // 0..3
};

// ---- The view and the forced scroll -------------------------------------------------------------

struct Camera {
    float offsetX, offsetY;  // screen = world + offset; both <= -40
    int firstCol, firstRow;  // first visible cell: set at the end of each frame's update, and by the trigger scan
    int shakeOn;             // 1 while the shake cycle runs
    int shakePhase;          // 0..3
    float shakeX, shakeY;    // 0 or 1: direction mask of this shake step
    float shakeAmount;       // shake size in pixels
};

struct AutoScroll {
    int mode;         // 0 follow the hero, 1..8 forced scroll kinds, 9 return to the hero
    int phase;        // ScrollPhase
    float vx, vy;     // forced-scroll speed added to the offsets
    int returnTimer;  // frames spent returning (0..120)
};

// ---- Hero shots ---------------------------------------------------------------------------------

enum ShotKind { ShotA, ShotB, ShotC, ShotD, ShotKinds };
constexpr int ShotSlots = 3;

struct Shot {
    float x, y;       // world centre
    float vx, vy;     // px per frame (vy unused by shot D)
    int col, row;     // cellOf(x, y)
    int life;         // frames left; 120 at spawn
    int active;       // 1 while flying
    double rotation;  // shot C's spin, radians
};

// ---- Block fragments ----------------------------------------------------------------------------

constexpr int FragmentBurstCount = 256;
constexpr int FragmentsPerBurst = 16;

// Who broke the block; 0 marks a free record.
enum FragmentKind { FragmentFree = 0, FragmentBrick = 1, FragmentShotA = 2, FragmentShotC = 3, FragmentShotB = 4 };

struct Fragment {
    float x, y, vx, vy;
};

struct FragmentBurst {
    int kind;   // FragmentKind
    int timer;  // frames since the break
    Fragment pieces[FragmentsPerBurst];
};

// ---- Star sparkles ------------------------------------------------------------------------------

constexpr int StarSparkleCount = 256;

struct StarSparkle {
    float x, y, vx, vy;
    int active;
    int life;  // 0..255
};

// ---- Pipe exits ---------------------------------------------------------------------------------

constexpr int PipeLinks = 12;

struct PipeExit {
    int x, y;    // top-left of the exit cell
    int linked;  // 1 once the stage has an exit for this link
};

// ---- Enemies ------------------------------------------------------------------------------------

// One fixed table per enemy kind, fields in parallel arrays, appended to only by
// the stage build in its scan order. A finished entry keeps its slot.

constexpr int EnemyCapacity = 1024;

// Enemy1 (walking mouse) and Enemy4 (hedgehog): the walker record.
struct WalkerTable {
    float x[EnemyCapacity], y[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vx[EnemyCapacity], vy[EnemyCapacity];
    int alive[EnemyCapacity];
    int id[EnemyCapacity];
    int state[EnemyCapacity];
    int timer[EnemyCapacity];
    int count;
};

// Enemy2: the bomb-dropping bird.
struct Enemy2Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    float originX[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vx[EnemyCapacity], vy[EnemyCapacity];
    int alive[EnemyCapacity];
    int id[EnemyCapacity];
    int state[EnemyCapacity];
    int timer[EnemyCapacity];
    float bombX[EnemyCapacity], bombY[EnemyCapacity];
    int bombCol[EnemyCapacity], bombRow[EnemyCapacity];
    float bombVy[EnemyCapacity];
    int bombTimer[EnemyCapacity];
    int bombState[EnemyCapacity];  // 0 none, 1 falling, 2 exploding
    double bombScale[EnemyCapacity];
    int count;
};

// Enemy3: the bomb-throwing mouse.
struct Enemy3Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vx[EnemyCapacity], vy[EnemyCapacity];
    int alive[EnemyCapacity];
    int id[EnemyCapacity];
    int state[EnemyCapacity];
    int timer[EnemyCapacity];
    float bombX[EnemyCapacity], bombY[EnemyCapacity];
    int bombCol[EnemyCapacity], bombRow[EnemyCapacity];
    float bombVx[EnemyCapacity], bombVy[EnemyCapacity];
    int bombTimer[EnemyCapacity];
    int bombState[EnemyCapacity];  // 0 none, 1 flying, 2 exploding
    double bombScale[EnemyCapacity];
    int count;
};

// Enemy5: the rolling rock. No alive field: state 0 means gone.
struct Enemy5Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vx[EnemyCapacity], vy[EnemyCapacity];
    double angle[EnemyCapacity];
    int state[EnemyCapacity];  // 1..3 rolling after 0..2 stomps, 4 broken, 0 gone
    int id[EnemyCapacity];
    int broken[EnemyCapacity];
    int breakTimer[EnemyCapacity];
    float pieceX[EnemyCapacity][4], pieceY[EnemyCapacity][4];
    float pieceVx[EnemyCapacity][4], pieceVy[EnemyCapacity][4];
    int piecesActive[EnemyCapacity];
    int count;
};

// Enemy6: the icicle, hanging down from (x, y).
struct Enemy6Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    float originX[EnemyCapacity], originY[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vy[EnemyCapacity];
    int state[EnemyCapacity];  // 0 dormant, 1 growing, 2 falling
    int id[EnemyCapacity];
    int shatterTimer[EnemyCapacity];
    double grow[EnemyCapacity];
    float pieceX[EnemyCapacity][4], pieceY[EnemyCapacity][4];
    float pieceVx[EnemyCapacity][4], pieceVy[EnemyCapacity][4];
    int shattered[EnemyCapacity];
    int count;
};

// Enemy7: the magma bubble.
struct Enemy7Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    float originX[EnemyCapacity], originY[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vy[EnemyCapacity];
    int alive[EnemyCapacity];
    int state[EnemyCapacity];  // 0 about to launch, 1 flying, 2 resting
    int id[EnemyCapacity];
    int timer[EnemyCapacity];
    int count;
};

// Enemy8: the bouncing sun.
struct Enemy8Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vx[EnemyCapacity], vy[EnemyCapacity];
    int alive[EnemyCapacity];
    int id[EnemyCapacity];
    int count;
};

// ---- Bosses -------------------------------------------------------------------------------------

// The four bosses' records. A stage has at most one boss (bossKind); each
// record's state is 0 absent or finished, 1 fighting, 2 defeated (spinning away).

constexpr int BossShotSlots = 32;

struct BossShot {
    float x, y;            // centre
    int cellCol, cellRow;  // used by Boss3 and Boss4
    float vx, vy;
    double spin;  // drawing rotation
    int active;
};

struct Boss1 {  // the giant mouse
    int x, y;
    int speed;  // signed horizontal step per frame
    int state;
    int maxHp, hp;
    float hpGauge;
    int hurt, hurtTimer;
    int direction;  // 1 running right, 0 running left
    double angle, scale;
};

struct Boss2 {  // the giant mole
    float x, y;
    float vx, vy;
    int state;
    int phase;  // step of the attack cycle, 0..13
    int maxHp, hp;
    float hpGauge;
    int hurt, hurtTimer;
    BossShot shots[BossShotSlots];
    double angle, scale;
};

struct Boss3 {  // the giant snowman
    float x, y;
    int state;
    int frameCounter;
    int maxHp, hp;
    float hpGauge;
    int hurt, hurtTimer;
    BossShot shots[BossShotSlots];
    double angle, scale;
};

struct Boss4 {  // the giant witch
    float x, y;
    int state;
    int frameCounter;
    int maxHp, hp;
    float hpGauge;
    int hurt, hurtTimer;
    BossShot shots[BossShotSlots];
    double angle, scale;
};

// ---- Keys, key blocks, extending blocks ---------------------------------------------------------

constexpr int KeyCapacity = 32;
constexpr int KeyBlockCapacity = 32;
constexpr int ExtendBlockCapacity = 32;

struct KeyTable {
    int x[KeyCapacity], y[KeyCapacity];  // top-left of the key's cell
    int colour[KeyCapacity];             // 1 or 2; 0 once taken
    int count;
};

struct KeyBlockTable {
    int x[KeyBlockCapacity], y[KeyBlockCapacity];  // top-left of the 120x120 block
    int state[KeyBlockCapacity];                   // 1/2 locked (colour), 3/4 opening (was colour 1/2), 0 gone
    int alpha[KeyBlockCapacity];                   // 255..0 while opening
    int count;
};

// A chain of Segments blocks sliding out of one cell, segment by segment.
template <int Segments>
struct ExtendBlockTable {
    static constexpr int segments = Segments;
    int state[ExtendBlockCapacity];  // 1 waiting, 2 running
    int x[ExtendBlockCapacity][Segments], y[ExtendBlockCapacity][Segments];
    int col[ExtendBlockCapacity][Segments], row[ExtendBlockCapacity][Segments];
    int vx[ExtendBlockCapacity][Segments], vy[ExtendBlockCapacity][Segments];
    int delay[ExtendBlockCapacity][Segments];  // frames before the segment moves
    int count;
};

// ---- Coins and item blocks ----------------------------------------------------------------------

constexpr int KCoinCapacity = 1024;
constexpr int ItemBlockCapacity = 1024;

struct KCoinTable {
    float x[KCoinCapacity], y[KCoinCapacity];  // top-left of the coin's cell
    int kind[KCoinCapacity];                   // 0 normal (worth 1), 1 large (worth 50)
    int present[KCoinCapacity];                // 1 until taken
    int count;
};

struct ItemBlockTable {
    int x[ItemBlockCapacity], y[ItemBlockCapacity];  // top-left of the block
    int item[ItemBlockCapacity];                     // 0 shot A, 1 shot C, 2 shot B, 3 shot D, 4 star
    int state[ItemBlockCapacity];                    // 1 full, 2 emptied with its item on top, 3 empty
    int count;
};

// ---- Spikes and falling stones ------------------------------------------------------------------

constexpr int TogeCapacity = 1024;
constexpr int FallStoneCapacity = 32;

struct TogeTable {
    int x[TogeCapacity], y[TogeCapacity];      // top-left
    int col[TogeCapacity], row[TogeCapacity];  // 0..1023
    int vx[TogeCapacity], vy[TogeCapacity];    // step per frame
    int kind[TogeCapacity];                    // 0, 1 spike pictures; 2 spiked ball
    int count;
};

struct FallStoneTable {
    float x[FallStoneCapacity], y[FallStoneCapacity];  // top-left of the 120x80 stone
    float vy[FallStoneCapacity];
    int state[FallStoneCapacity];    // 1 hanging, 2 falling, 3 resting
    int cols[FallStoneCapacity][3];  // columns under its left, middle and right third
    int row[FallStoneCapacity];      // row just under the stone
    int count;
};

// ---- Lifts and springs --------------------------------------------------------------------------

constexpr int LiftCapacity = 32;
constexpr int KuruKuruLiftCapacity = 32;
constexpr int SpringCapacity = 1024;

struct LiftTable {
    int x[LiftCapacity], y[LiftCapacity];      // top-left
    int col[LiftCapacity], row[LiftCapacity];  // cell under the top-left, 0..1023
    int vx[LiftCapacity], vy[LiftCapacity];    // step per frame
    int direction[LiftCapacity];               // 0 stopped, 1..8
    int size[LiftCapacity];                    // 0, 1, 2: 120, 200, 280 pixels wide
    int started[LiftCapacity];                 // 1 once the hero has stood on it
    int count;
};

// Arms platforms circling a hub at a fixed radius.
template <int Arms>
struct KuruKuruLiftTable {
    static constexpr int arms = Arms;
    float cx[KuruKuruLiftCapacity], cy[KuruKuruLiftCapacity];
    int direction[KuruKuruLiftCapacity];  // 0 the angles grow, 1 they shrink
    float angle[KuruKuruLiftCapacity][Arms];
    float dx[KuruKuruLiftCapacity][Arms], dy[KuruKuruLiftCapacity][Arms];  // platform offset
    float ax[KuruKuruLiftCapacity][Arms], ay[KuruKuruLiftCapacity][Arms];  // platform centre
    float prevX[KuruKuruLiftCapacity][Arms];                               // platform x before this frame's move
    int count;
};

constexpr float KuruKuruSmallRadius = 100.0f;  // three arms, 0.03 radian per frame
constexpr float KuruKuruLargeRadius = 200.0f;  // six arms, 0.02 radian per frame
constexpr float KuruKuruSmallTurn = 0.03f, KuruKuruLargeTurn = 0.02f;

struct SpringTable {
    float x[SpringCapacity], y[SpringCapacity];  // centre
    float vx[SpringCapacity], vy[SpringCapacity];
    int col[SpringCapacity], row[SpringCapacity];
    int state[SpringCapacity];  // 1 resting, 2 pressed, 3 springing back, 4 carried
    int press[SpringCapacity];  // 0..15, also the animation frame
    int count;
};

// ---- The goal flag ------------------------------------------------------------------------------

struct GoalFlag {
    int x, y;     // sprite centre
    int present;  // 1 when the stage has one
};

// ---- Stage status ---------------------------------------------------------------------------

// The status of one attempt: the main loop, the HUD and every update gate on
// these. The cause of a miss lives in the hero's record (player.missState).
struct StageStatus {
    int introBanner;        // 1 while the stage-name banner crosses the screen
    int bannerX;            // banner progress 0..1600
    int bannerHold;         // frames the banner has rested, 0..100
    int timeLeft;           // whole seconds left
    int timeTick;           // frames left in the current second, 59..0
    int paused;             // 1 while paused
    int missTimer;          // 0..200 in steps of 5; the miss picture's opacity
    int clearState;         // 1 once the stage is cleared
    int clearTimer;         // 0..255 in steps of 5; the clear picture's opacity
    int clearWait;          // frames waited after clearTimer reached 255
    int retryChoice;        // 0 none, 1 retry, 2 leave for the menus
    int bossPhase;          // 0 no fight, 1 boss trigger touched, 2 boss fight
    int bossKind;           // 0 no boss, 1..4 Boss1..Boss4
    int bossDefeated;       // 1 once the boss is beaten; stops the clock
    int stageCoins;         // Kコイン collected in this attempt
    int mutekiFrequency;    // playback rate of the Muteki music, 44100..88200 while the star lasts
    int heroPlaced;         // 1 once the build has found the hero's start
    int enemyTally;         // defeatable enemies active this frame, -1 once the all-defeated event fired
    int coinsLeft;          // KCoin entries still present, recounted every gimmick step
    int keysHeld[2];        // keys held of colour 1 and colour 2
    int backgroundIndex;    // 0..6 the picture drawn now (1..6 Bg01..Bg06, others none)
    int pendingBackground;  // picture the next pipe warp switches to
};

// Poison gas and the rising magma lake.
struct HazardState {
    int gasMode;       // 0 none, 1 from the left, 2 from above, 3 from below
    float gasX, gasY;  // gas front reference
    float gasVx, gasVy;
    int magmaActive;   // 1 once the magma rises
    float magmaY;      // magma surface
    float magmaSpeed;  // negative = rising
};

// ---- The attempt ----------------------------------------------------------------------------

struct Attempt {
    TileMap tileMap;
    PlayerState player;
    Camera camera;
    AutoScroll autoScroll;
    StageStatus status;
    HazardState hazards;
    Shot shots[ShotKinds][ShotSlots];
    FragmentBurst fragmentBursts[FragmentBurstCount];
    StarSparkle starSparkles[StarSparkleCount];
    PipeExit pipeExits[PipeLinks];
    WalkerTable enemy1;
    Enemy2Table enemy2;
    Enemy3Table enemy3;
    WalkerTable enemy4;
    Enemy5Table enemy5;
    Enemy6Table enemy6;
    Enemy7Table enemy7;
    Enemy8Table enemy8;
    Boss1 boss1;
    Boss2 boss2;
    Boss3 boss3;
    Boss4 boss4;
    KeyTable keys;
    KeyBlockTable keyBlocks;
    ExtendBlockTable<8> extendBlocks8;
    ExtendBlockTable<16> extendBlocks16;
    ExtendBlockTable<24> extendBlocks24;
    KCoinTable kCoins;
    ItemBlockTable itemBlocks;
    TogeTable toges;
    FallStoneTable fallStones;
    LiftTable lifts;
    KuruKuruLiftTable<3> kuruKuruSmall;
    KuruKuruLiftTable<6> kuruKuruLarge;
    SpringTable springs;
    GoalFlag goalFlag;
};

extern Attempt attempt;

// Everything one attempt starts from: zero, as the stage build (and a retry) begins.
void resetAttempt();

// Each record keeps its short name, bound to its place in the attempt.
inline constexpr TileMap& tileMap = attempt.tileMap;
inline constexpr PlayerState& player = attempt.player;
inline constexpr Camera& camera = attempt.camera;
inline constexpr AutoScroll& autoScroll = attempt.autoScroll;
inline constexpr Shot (&shots)[ShotKinds][ShotSlots] = attempt.shots;
inline constexpr FragmentBurst (&fragmentBursts)[FragmentBurstCount] = attempt.fragmentBursts;
inline constexpr StarSparkle (&starSparkles)[StarSparkleCount] = attempt.starSparkles;
inline constexpr PipeExit (&pipeExits)[PipeLinks] = attempt.pipeExits;
inline constexpr WalkerTable& enemy1 = attempt.enemy1;
inline constexpr Enemy2Table& enemy2 = attempt.enemy2;
inline constexpr Enemy3Table& enemy3 = attempt.enemy3;
inline constexpr WalkerTable& enemy4 = attempt.enemy4;
inline constexpr Enemy5Table& enemy5 = attempt.enemy5;
inline constexpr Enemy6Table& enemy6 = attempt.enemy6;
inline constexpr Enemy7Table& enemy7 = attempt.enemy7;
inline constexpr Enemy8Table& enemy8 = attempt.enemy8;
inline constexpr Boss1& boss1 = attempt.boss1;
inline constexpr Boss2& boss2 = attempt.boss2;
inline constexpr Boss3& boss3 = attempt.boss3;
inline constexpr Boss4& boss4 = attempt.boss4;
inline constexpr KeyTable& keys = attempt.keys;
inline constexpr KeyBlockTable& keyBlocks = attempt.keyBlocks;
inline constexpr ExtendBlockTable<8>& extendBlocks8 = attempt.extendBlocks8;
inline constexpr ExtendBlockTable<16>& extendBlocks16 = attempt.extendBlocks16;
inline constexpr ExtendBlockTable<24>& extendBlocks24 = attempt.extendBlocks24;
inline constexpr KCoinTable& kCoins = attempt.kCoins;
inline constexpr ItemBlockTable& itemBlocks = attempt.itemBlocks;
inline constexpr TogeTable& toges = attempt.toges;
inline constexpr FallStoneTable& fallStones = attempt.fallStones;
inline constexpr LiftTable& lifts = attempt.lifts;
inline constexpr KuruKuruLiftTable<3>& kuruKuruSmall = attempt.kuruKuruSmall;
inline constexpr KuruKuruLiftTable<6>& kuruKuruLarge = attempt.kuruKuruLarge;
inline constexpr SpringTable& springs = attempt.springs;
inline constexpr GoalFlag& goalFlag = attempt.goalFlag;
inline constexpr int& introBanner = attempt.status.introBanner;
inline constexpr int& bannerX = attempt.status.bannerX;
inline constexpr int& bannerHold = attempt.status.bannerHold;
inline constexpr int& timeLeft = attempt.status.timeLeft;
inline constexpr int& timeTick = attempt.status.timeTick;
inline constexpr int& paused = attempt.status.paused;
inline constexpr int& missTimer = attempt.status.missTimer;
inline constexpr int& clearState = attempt.status.clearState;
inline constexpr int& clearTimer = attempt.status.clearTimer;
inline constexpr int& clearWait = attempt.status.clearWait;
inline constexpr int& retryChoice = attempt.status.retryChoice;
inline constexpr int& bossPhase = attempt.status.bossPhase;
inline constexpr int& bossKind = attempt.status.bossKind;
inline constexpr int& bossDefeated = attempt.status.bossDefeated;
inline constexpr int& stageCoins = attempt.status.stageCoins;
inline constexpr int& mutekiFrequency = attempt.status.mutekiFrequency;
inline constexpr int& heroPlaced = attempt.status.heroPlaced;
inline constexpr int& enemyTally = attempt.status.enemyTally;
inline constexpr int& coinsLeft = attempt.status.coinsLeft;
inline constexpr int& backgroundIndex = attempt.status.backgroundIndex;
inline constexpr int& pendingBackground = attempt.status.pendingBackground;
inline constexpr int (&keysHeld)[2] = attempt.status.keysHeld;
inline constexpr int& gasMode = attempt.hazards.gasMode;
inline constexpr float& gasX = attempt.hazards.gasX;
inline constexpr float& gasY = attempt.hazards.gasY;
inline constexpr float& gasVx = attempt.hazards.gasVx;
inline constexpr float& gasVy = attempt.hazards.gasVy;
inline constexpr int& magmaActive = attempt.hazards.magmaActive;
inline constexpr float& magmaY = attempt.hazards.magmaY;
inline constexpr float& magmaSpeed = attempt.hazards.magmaSpeed;
