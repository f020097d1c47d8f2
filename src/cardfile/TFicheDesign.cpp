// A new card file's mask, drawn in the designer.
#include "TFiche.h"

QList<QByteArray> TFiche::designMask()
{
    return {};
}
