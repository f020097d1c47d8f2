// Opening and saving a card file, and the questions about unsaved changes.
#include "TFiche.h"

void TFiche::Charge(const QString &) { }

void TFiche::Sauve() { }

void TFiche::SaveAs() { }

bool TFiche::FormCloseQuery()
{
    return true;
}

bool TFiche::confirmReplace()
{
    return true;
}
