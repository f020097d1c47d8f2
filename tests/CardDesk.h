#pragma once

#include "app/Startup.h"
#include "app/TMainForm.h"
#include "cardfile/RecordModel.h"
#include "cardwindow/TFiche.h"

#include "TestSupport.h"

#include <QAction>
#include <QByteArrayList>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>

namespace TestSupport {

// A mask of three text fields: Nom, Prenom, Ville.
inline QList<QByteArray> threeFields()
{
    return {
        "TEdit 001000400A0Nom",
        "TEdit 001000600A0Prenom",
        "TEdit 001000800A0Ville",
    };
}

// The program's windows as start-up makes them, and a card file of three
// text fields holding the given records (record numbers in column 0). The
// window tests that drive commands through the menus build on it.
struct CardDesk
{
    Windows w;
    TFiche *fiche = nullptr;

    explicit CardDesk(const QList<QByteArrayList> &records)
    {
        w = Startup::createWindows();
        fiche = w.fiche;
        fiche->card().Masque = threeFields();
        fiche->CreMasque();
        for (int r = 1; r <= records.size(); ++r) {
            fiche->store().setCell(0, r, QByteArray::number(r));
            for (int c = 1; c <= records[r - 1].size(); ++c)
                fiche->store().setCell(c, r, records[r - 1][c - 1]);
        }
        fiche->card().NbFiches = int(records.size());
    }
    ~CardDesk() { delete w.main; }
    CardDesk(const CardDesk &) = delete;
    CardDesk &operator=(const CardDesk &) = delete;

    QLineEdit *edit(int i) const { return qobject_cast<QLineEdit *>(fiche->champs().at(i)); }
    void menu(const char *item) const { part<QAction>(w.main, item)->trigger(); }
    // The list view, its current cell on (col, row), as a user's click leaves it.
    void showList(int col, int row) const
    {
        fiche->pageControl()->setCurrentWidget(fiche->listPage());
        fiche->grid()->setCurrentIndex(fiche->model()->index(row - 1, col - 1));
    }
};

} // namespace TestSupport
