// Sorting on one field, find and replace.
#include "TFiche.h"

void TFiche::Trier() { }
void TFiche::Chercher() { }
void TFiche::FindNext() { }
void TFiche::Remplacer() { }
