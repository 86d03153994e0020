#include "gimmicks/items.h"

KCoinTable kCoins;
ItemBlockTable itemBlocks;
