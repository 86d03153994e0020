#include "gimmicks/lifts.h"

LiftTable lifts;
KuruKuruLiftTable<3> kuruKuruSmall;
KuruKuruLiftTable<6> kuruKuruLarge;
SpringTable springs;
