// The two views and the moves through the records: previous, next, first,
// last, add and delete.
#include "TFiche.h"

void TFiche::VueFiche() { }
void TFiche::VueListe() { }
void TFiche::Precedent() { }
void TFiche::Suivant() { }
void TFiche::Premier() { }
void TFiche::Dernier() { }
void TFiche::Ajouter() { }
void TFiche::Supprimer() { }
