#pragma once
// Challenge mode: the level select, the 3 x 2 challenge list of a level, and
// the rank a cleared challenge earns from the time left on its clock.

extern int challengeRankResult;  // the rank of the last ranking, 1..3

int rankForTime(int level, int index, int timeLeft);  // 1 C, 2 B, 3 A; 0 for a negative time
void rankChallenge();  // after a challenge clear: the best rank kept, the levels opened, saved

void enterChallengeLevels();
void updateChallengeLevels();
void drawChallengeLevels();
void updateChallengeList();  // the list of level menuScreen - 6
void drawChallengeList();
