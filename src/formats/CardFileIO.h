#pragma once

#include <QString>

struct CardFile;

// A card file's two files on disk: the record file (.gwf) and, beside it, the
// mask file whose name comes from the record file's own name.
class CardFileIO
{
public:
    enum class LoadResult { Loaded, MaskMissing, Failed };

    // The mask file of a record file, in the same folder. Only the file's own
    // name counts: "clients.gwf" goes with "clients.ecr"; a name that does not
    // end in ".gwf" (letter case matched) keeps its whole self and takes
    // ".ECR" on top ("CLIENTS.GWF.ECR", "notes.txt.ECR"), an ending that the
    // first rule never makes, so no two record files share a mask file.
    static QString maskFileName(const QString &recordPath);
    // The mask file of a record file that another system named: when the
    // rule's file does not exist, the one file of the same folder named
    // like the record file without its last extension, then ".ecr",
    // letter case ignored ("CLIENTS.GWF" finds "CLIENTS.ECR"). Empty when
    // there is none, or more than one.
    static QString maskFileIgnoringCase(const QString &recordPath);

    // Reads the card file whose record file is `path` into `card`, a card file
    // of its own that nobody shows yet: its name (made absolute), its mask and
    // its records; both flags clear. The mask file is the rule's, or else
    // the one maskFileIgnoringCase finds (kept in NomMasque). Nothing is read
    // when the mask file is missing. A record file that does not exist reads
    // as no records, one that exists but cannot be read fails. `message`
    // tells the user what went wrong, in French; after a load, what the user
    // must still be told (values too long to read), or nothing.
    static LoadResult load(const QString &path, CardFile *card, QString *message);

    // Saves the card file under its name: the mask file when MasqueModifie is
    // set (to NomMasque when that is set), then the record file. Both are
    // written in full beside the old ones before either replaces its old
    // file, so a failure leaves the files on disk as they were. `message`
    // tells the user what went wrong, in French.
    static bool save(const CardFile &card, QString *message);
};
