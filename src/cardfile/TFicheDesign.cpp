// A new card file, started from the mask drawn in the designer.
#include "TFiche.h"

void TFiche::Nouveau() { }
