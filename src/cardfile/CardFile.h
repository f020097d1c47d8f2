#pragma once

#include "RecordStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The state of the card file the card window holds: its records, its mask
// description and the bookkeeping around them.
struct CardFile
{
    // The record store and list view's data (16384 rows).
    RecordStore StringGrid1;
    // The mask description, one Windows-1252 line per element.
    QList<QByteArray> Masque;
    // Records or mask changed since the last save or open.
    bool FichierModifie = false;
    // The mask must be written at the next save.
    bool MasqueModifie = false;
    // Full path of the .gwf record file; empty while unnamed.
    QString NomFichier;
    // Full path of the mask file the mask was read from, when the record
    // file's name does not give it (CLIENTS.ECR beside CLIENTS.GWF); the mask
    // is written back there. Empty otherwise.
    QString NomMasque;
    // Records are rows 1..NbFiches; fields are columns 1..NbChamps.
    int NbFiches = 0;
    int NbChamps = 0;
    // The field column of the last sort, and where the next find resumes.
    int ChampTri = 0;
    int PositionRecherche = 0;
};
