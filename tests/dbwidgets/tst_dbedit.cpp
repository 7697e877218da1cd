/*
 * Checks DBEdit, an edit box bound to one field of a dataset through a DataSource. BoundEdit
 * builds an in-memory dataset of two families, binds a box to the FAMILLE field and gives it the
 * focus. Each slot then types, pastes or moves the focus. It compares the box text, the field
 * value, the dataset state and the count kept by dbwidgets::Beep. Typing goes through single key
 * events, so characters beyond ASCII reach the box as a keyboard would send them.
 */
#include "dbwidgets/DBEdit.h"

#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "dataset/MemoryDataset.h"
#include "dbwidgets/Beep.h"
#include "guard/GuardedApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

/// Two families and an edit box bound to their name, shown and focused, with another control
/// to move the focus to.
struct BoundEdit
{
    BoundEdit()
    {
        // FAMILLE gets a size of 100, which the box later reports as its maximum length.
        dataset.addField(u"IDFAMILLE"_s, dataset::FieldKind::Float);
        dataset.addField(u"FAMILLE"_s, dataset::FieldKind::Text, 100);
        dataset.addField(u"PERSONNES"_s, dataset::FieldKind::SmallInt);
        source.setDataset(&dataset);
        dataset.open();
        for (const auto &[key, name] : {std::pair{1.0, u"Tartes"_s}, std::pair{2.0, u"Soupes"_s}}) {
            dataset.append();
            dataset.fieldByName(u"IDFAMILLE"_s).setValue(key);
            dataset.fieldByName(u"FAMILLE"_s).setValue(name);
            dataset.post();
        }
        // The cursor starts on Tartes, which every slot expects as the initial box text.
        dataset.first();

        window.resize(300, 100);
        // edit and other are children of window, which deletes them. window is declared after
        // dataset and source, so it is destroyed first and the box goes before what it is bound
        // to.
        edit = new dbwidgets::DBEdit(&window);
        edit->setGeometry(10, 10, 200, 21);
        other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(10, 50, 50, 21);
        edit->setDataSource(&source);
        edit->setDataField(u"FAMILLE"_s);
        window.show();
        // The focus only sticks once the window is exposed and active. QTRY_VERIFY then waits for
        // the focus to arrive.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
    }

    dataset::Field &name() { return dataset.fieldByName(u"FAMILLE"_s); }

    // As a keyboard sends it: QTest::keyClicks cannot send characters beyond ASCII.
    void type(const QString &text)
    {
        // Each character becomes one click event that carries that character as its text.
        for (const QChar character : text)
            QTest::sendKeyEvent(
                QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }

    dataset::MemoryDataset dataset;
    dataset::DataSource source;
    QWidget window;
    dbwidgets::DBEdit *edit = nullptr;
    QWidget *other = nullptr;
};

} // namespace

class TestDBEdit : public QObject
{
    Q_OBJECT

private slots:
    void showsTheFieldOfTheCurrentRow()
    {
        BoundEdit bound;
        QCOMPARE(bound.edit->text(), u"Tartes"_s);
        // maxLength is taken from the field's size.
        QCOMPARE(bound.edit->maxLength(), 100);
        QVERIFY(!bound.edit->isReadOnly());

        bound.dataset.next();
        QCOMPARE(bound.edit->text(), u"Soupes"_s);

        // Closing the dataset empties the box and makes it read-only, so a typed key changes
        // nothing.
        bound.dataset.close();
        QCOMPARE(bound.edit->text(), QString());
        QVERIFY(bound.edit->isReadOnly());
        bound.type(u"x"_s);
        QCOMPARE(bound.edit->text(), QString());

        bound.dataset.open();
        // An unknown field name also leaves the box empty and read-only.
        bound.edit->setDataField(u"NOPE"_s);
        QCOMPARE(bound.edit->text(), QString());
        QVERIFY(bound.edit->isReadOnly());
    }

    void typingEditsTheRowWhereTheCaretIs()
    {
        BoundEdit bound;
        bound.edit->setCursorPosition(0);
        bound.type(u"Les "_s);
        // The first key puts the dataset in Edit, but the field keeps its old text until the post.
        QCOMPARE(bound.dataset.state(), dataset::DatasetState::Edit);
        QCOMPARE(bound.edit->text(), u"Les Tartes"_s);
        QCOMPARE(bound.name().asString(), u"Tartes"_s);

        // Posting is what brings the box text into the row.
        bound.dataset.post();
        QCOMPARE(bound.dataset.state(), dataset::DatasetState::Browse);
        QCOMPARE(bound.name().asString(), u"Les Tartes"_s);
    }

    void leavingTheBoxHandsTheTextToTheField()
    {
        BoundEdit bound;
        QTest::keyClick(bound.edit, Qt::Key_End);
        QTest::keyClick(bound.edit, Qt::Key_Backspace);
        // Moving the focus away writes the text to the field without posting, so the dataset stays
        // in Edit.
        bound.other->setFocus();
        QTRY_VERIFY(bound.other->hasFocus());
        QCOMPARE(bound.dataset.state(), dataset::DatasetState::Edit);
        QCOMPARE(bound.name().asString(), u"Tarte"_s);
    }

    // A text the row refuses keeps the focus in the box; its error is shown once, when the focus
    // change is over.
    void aRefusedTextKeepsTheFocus()
    {
        BoundEdit bound;
        bound.edit->setDataField(u"PERSONNES"_s);
        // 99999 is beyond the range of a 16-bit SmallInt.
        bound.type(u"99999"_s);

        MessageBoxWatcher boxes;
        bound.other->setFocus();
        // Waits for the first message box, then lets pending events run, so that a second box
        // would show up before the list is compared.
        QTRY_COMPARE(boxes.texts().size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(boxes.texts(),
            QStringList{u"99999 n'est pas une valeur valide pour le champ 'PERSONNES'."_s});
        QTRY_COMPARE(bound.window.focusWidget(), bound.edit);
        QCOMPARE(bound.edit->text(), u"99999"_s);
        // The refused value is not written: the field stays null and the box keeps the typed text.
        QVERIFY(bound.dataset.fieldByName(u"PERSONNES"_s).isNull());
    }

    void typingWorksInABoxBoundWhileTheRowIsInserted()
    {
        BoundEdit bound;
        // The row is appended before the second box is bound, so that box starts out on an
        // inserted row.
        bound.dataset.append();
        dbwidgets::DBEdit late(&bound.window);
        late.setDataSource(&bound.source);
        late.setDataField(u"FAMILLE"_s);
        late.show();
        QTest::keyClicks(&late, u"Pizzas"_s);
        QCOMPARE(late.text(), u"Pizzas"_s);
        // Dropping the focus hands the text to the field before the post.
        late.clearFocus();
        bound.dataset.post();
        QCOMPARE(bound.name().asString(), u"Pizzas"_s);
    }

    void takesNoMoreCharactersThanTheFieldHolds()
    {
        BoundEdit bound;
        bound.dataset.append();
        const QString hundred(100, u'a');
        bound.type(hundred);
        // With 100 characters already in the box, this 101st character is dropped.
        bound.type(u"b"_s);
        QCOMPARE(bound.edit->text(), hundred);

        QApplication::clipboard()->setText(u"ccc"_s);
        // Pasting into a full box adds nothing.
        QTest::keyClick(bound.edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(bound.edit->text(), hundred);

        bound.dataset.post();
        QCOMPARE(bound.name().asString(), hundred);
    }

    void refusesCharactersTheDatabaseCannotHold_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("beeps");

        // ő and → have no Windows-1252 byte, so each is refused with one beep, while € and é have
        // one and are taken. A paste that holds one refused character is refused whole, so no part
        // of a→b appears.
        QTest::newRow("typed o double acute") << u"ő"_s << QString() << u"Tartes"_s << 1;
        QTest::newRow("typed arrow") << u"→"_s << QString() << u"Tartes"_s << 1;
        QTest::newRow("pasted with an arrow") << QString() << u"a→b"_s << u"Tartes"_s << 1;
        QTest::newRow("typed euro and accent") << u"€é"_s << QString() << u"Tartes€é"_s << 0;
        QTest::newRow("pasted euro and accent") << QString() << u"€é"_s << u"Tartes€é"_s << 0;
    }

    void refusesCharactersTheDatabaseCannotHold()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QFETCH(int, beeps);

        BoundEdit bound;
        QTest::keyClick(bound.edit, Qt::Key_End);
        const int beepsBefore = dbwidgets::Beep::count();
        bound.type(typed);
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(bound.edit, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(bound.edit->text(), expected);
        QCOMPARE(dbwidgets::Beep::count() - beepsBefore, beeps);
        // A refused character starts no editing.
        QCOMPARE(bound.dataset.state(),
            beeps ? dataset::DatasetState::Browse : dataset::DatasetState::Edit);
    }

    void escapeBringsBackWhatTheRowHolds()
    {
        BoundEdit bound;
        QTest::keyClick(bound.edit, Qt::Key_End);
        bound.type(u"xyz"_s);
        // Escape restores the row's text and selects all of it.
        QTest::keyClick(bound.edit, Qt::Key_Escape);
        QCOMPARE(bound.edit->text(), u"Tartes"_s);
        QCOMPARE(bound.edit->selectedText(), u"Tartes"_s);

        // Nothing typed before Escape is written afterwards.
        bound.other->setFocus();
        QTRY_VERIFY(bound.other->hasFocus());
        bound.dataset.post();
        QCOMPARE(bound.name().asString(), u"Tartes"_s);
    }

    void neverEditsWhenTheFieldCannotBeChanged_data()
    {
        QTest::addColumn<bool>("fieldReadOnly");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("autoEdit");

        QTest::newRow("read-only and disabled") << true << true << true;
        QTest::newRow("read-only") << true << false << true;
        // In this row the box is writable, but with automatic editing off no key may start
        // editing. The text must stay, and no beep sounds.
        QTest::newRow("source without automatic editing") << false << false << false;
    }

    void neverEditsWhenTheFieldCannotBeChanged()
    {
        QFETCH(bool, fieldReadOnly);
        QFETCH(bool, disabled);
        QFETCH(bool, autoEdit);

        BoundEdit bound;
        bound.edit->setFieldReadOnly(fieldReadOnly);
        bound.edit->setEnabled(!disabled);
        bound.source.setAutoEdit(autoEdit);
        QCOMPARE(bound.edit->text(), u"Tartes"_s);
        QCOMPARE(bound.edit->isReadOnly(), fieldReadOnly);

        const int beepsBefore = dbwidgets::Beep::count();
        QTest::keyClick(bound.edit, Qt::Key_End);
        bound.type(u"x"_s);
        QTest::keyClick(bound.edit, Qt::Key_Backspace);
        QApplication::clipboard()->setText(u"y"_s);
        QTest::keyClick(bound.edit, Qt::Key_V, Qt::ControlModifier);

        // In every case, the key, Backspace and paste leave the text, the dataset state and the
        // beep count unchanged.
        QCOMPARE(bound.edit->text(), u"Tartes"_s);
        QCOMPARE(bound.dataset.state(), dataset::DatasetState::Browse);
        QCOMPARE(dbwidgets::Beep::count(), beepsBefore);
    }
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestDBEdit)
#include "tst_dbedit.moc"
