// The element dialogs' number boxes as a screen reader gets them: spin boxes
// with their whole-number value, read and set by the boxes' own rules.
#include "designer/SpinEdit.h"
#include "designer/TCreRec.h"

#include "TestSupport.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <limits>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every name a screen reader can reach under an accessible object.
QStringList namesUnder(QAccessibleInterface *iface)
{
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        names << child->text(QAccessible::Name) << namesUnder(child);
    }
    return names;
}

} // namespace

class TestSpinEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::headless(); }

    // "Longueur" has no range, "Epaisseur de trait" 1 to 24: text that is
    // no whole number reads as the minimum, a range bounds what is read.
    void readsAsASpinBoxWithItsValue_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");

        QTest::newRow("number") << "SpinEdit1"
                                << "Longueur"
                                << "300" << 300;
        QTest::newRow("negative") << "SpinEdit1"
                                  << "Longueur"
                                  << "-50" << -50;
        QTest::newRow("decimal") << "SpinEdit1"
                                 << "Longueur"
                                 << "1,5" << 0;
        QTest::newRow("lone minus") << "SpinEdit1"
                                    << "Longueur"
                                    << "-" << 0;
        QTest::newRow("above the range") << "SpinEdit3"
                                         << "Epaisseur de trait"
                                         << "99" << 24;
        QTest::newRow("lone minus in a range") << "SpinEdit3"
                                               << "Epaisseur de trait"
                                               << "-" << 1;
    }

    void readsAsASpinBoxWithItsValue()
    {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(int, value);
        TCreRec dialog;
        auto *spin = dialog.findChild<SpinEdit *>(box);
        spin->lineEdit()->setText(typed);
        // The box's text field takes the focus, so it is what is read.
        QAccessibleInterface *iface = accessible(spin->lineEdit());
        QCOMPARE(iface->role(), QAccessible::SpinBox);
        QCOMPARE(iface->text(QAccessible::Name), caption);
        QCOMPARE(iface->text(QAccessible::Value), typed);
        QVERIFY(iface->valueInterface());
        QCOMPARE(iface->valueInterface()->currentValue().toInt(), value);
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), typed);
    }

    // Set or stepped by a screen reader, a box keeps its range; without one
    // it takes any whole number.
    void setAndSteppedByItsRules()
    {
        TCreRec dialog;
        auto *length = dialog.findChild<SpinEdit *>("SpinEdit1");
        auto *thickness = dialog.findChild<SpinEdit *>("SpinEdit3");
        QAccessibleValueInterface *lengthValue = accessible(length->lineEdit())->valueInterface();
        QAccessibleValueInterface *thicknessValue
            = accessible(thickness->lineEdit())->valueInterface();
        QCOMPARE(thicknessValue->minimumValue().toInt(), 1);
        QCOMPARE(thicknessValue->maximumValue().toInt(), 24);
        QCOMPARE(lengthValue->minimumValue().toInt(), std::numeric_limits<int>::min());
        QCOMPARE(lengthValue->maximumValue().toInt(), std::numeric_limits<int>::max());
        QCOMPARE(lengthValue->minimumStepSize().toInt(), 1);

        thicknessValue->setCurrentValue(99);
        QCOMPARE(thickness->lineEdit()->text(), QStringLiteral("24"));
        lengthValue->setCurrentValue(-7.4);
        QCOMPARE(length->value(), -7);

        QAccessibleActionInterface *actions = accessible(thickness->lineEdit())->actionInterface();
        actions->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(thickness->value(), 24);
        actions->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(thickness->value(), 23);
    }

    // Text edited through a screen reader takes only what typing takes.
    void editedByTheTypingRules()
    {
        TCreRec dialog;
        auto *length = dialog.findChild<SpinEdit *>("SpinEdit1");
        QAccessibleEditableTextInterface *edit
            = accessible(length->lineEdit())->editableTextInterface();
        QVERIFY(edit);
        edit->insertText(3, QStringLiteral("a"));
        QCOMPARE(length->lineEdit()->text(), QStringLiteral("300"));
        edit->insertText(3, QStringLiteral("5"));
        QCOMPARE(length->value(), 3005);
        edit->replaceText(0, 4, QStringLiteral("-12"));
        QCOMPARE(length->value(), -12);
        edit->deleteText(0, 1);
        QCOMPARE(length->value(), 12);
    }

    // The arrows beside a box are the spin box's own, not buttons to read.
    void arrowsAreNotRead()
    {
        TCreRec dialog;
        auto *spin = dialog.findChild<SpinEdit *>("SpinEdit1");
        QAccessibleInterface *box = accessible(spin);
        QCOMPARE(box->text(QAccessible::Name), QString());
        QCOMPARE(box->childCount(), 1);
        QCOMPARE(box->child(0), accessible(spin->lineEdit()));
        QCOMPARE(box->indexOfChild(box->child(0)), 0);
        QCOMPARE(box->child(0)->parent(), box);
        const QStringList names = namesUnder(accessible(&dialog));
        QVERIFY(!names.contains(QStringLiteral("Haut")));
        QVERIFY(!names.contains(QStringLiteral("Bas")));
        QVERIFY(names.contains(QStringLiteral("Epaisseur de trait")));
    }
};

QTEST_MAIN(TestSpinEdit)
#include "tst_spinedit.moc"
