// One record copied and pasted, records exported to and imported from text.
#include "TFiche.h"

void TFiche::Copier(QList<QByteArray> &) { }
void TFiche::Coller(const QList<QByteArray> &) { }
void TFiche::Importer() { }
void TFiche::Exporter() { }
