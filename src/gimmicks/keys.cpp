#include "gimmicks/keys.h"

KeyTable keys;
KeyBlockTable keyBlocks;
ExtendBlockTable<8> extendBlocks8;
ExtendBlockTable<16> extendBlocks16;
ExtendBlockTable<24> extendBlocks24;
int keysHeld[2];
