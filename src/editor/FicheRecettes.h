#pragma once

#include "controls/ModalForm.h"

#include <QVariantList>

class QTabWidget;
namespace data {
class TDM;
}
namespace dbwidgets {
class DBEdit;
}
namespace report {
class PrinterChoice;
}

namespace editor {

class IllustrationPage;
class TextCommands;
class TextPage;

/// The recipe card: the window in which one recipe is written or changed. It edits the current
/// row of the recipe dataset, which its caller has put into insert or edit state, through
/// controls bound to it: the short fields and ratings at the top, the ingredients and the
/// preparation as formatted texts, each on a text page of its own, and the illustration on
/// its page. "&Ok" posts the recipe and stands the list on it; "&Annuler" or Alt+X leave it,
/// the close box too once the user agrees to drop what was changed, and the window's
/// destruction drops what was not posted.
///
/// The text commands and their keys are the window's, on every page: it hands them to the
/// text page last shown. The window and its pages are in FicheRecettes.cpp, the commands and
/// the files dropped on the window in FicheRecettesCommands.cpp.
class TFrmFicheRecettes : public controls::ModalForm
{
    Q_OBJECT

public:
    /// Nothing in the creation depends on the state of the recipe dataset: the caller appends
    /// or edits the recipe once the window exists. "Imprimer" prints on printerChoice.
    TFrmFicheRecettes(data::TDM &dm, report::PrinterChoice &printerChoice, QWidget *owner);
    ~TFrmFicheRecettes() override;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window and its pages.
    void createTopArea();
    void createPages();
    void createButtons();
    bool textPageIsActive() const;
    void showPage(QWidget *page);
    void activePageChanged();

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void PgeIngredientsShow();
    void PgePreparationShow();
    void PgeControlChange();
    void BtnIngredientsClick();
    void BtnPreparationClick();
    void BtnIllustrationClick();
    void FilePrint();
    void BtnOkClick();
    void BtnannulerClick();
    void ShowHint(const QString &hint);
    /// The recipe's values as the record holds them, with what the controls still hold.
    QVariantList recipeValues();

    // The text commands, and the files dropped on the window.
    void createCommands();
    void FileExit();
    void ActionList2Update();
    void FilesDropped(const QList<QUrl> &urls);

    data::TDM &m_dm;
    report::PrinterChoice &m_printerChoice;
    /// The text page last shown: every text command works on its text.
    TextPage *CurrentEditor = nullptr;

    dbwidgets::DBEdit *DBDescription = nullptr;
    QTabWidget *PgeControl = nullptr;
    TextPage *PgeIngredients = nullptr;
    TextPage *PgePreparation = nullptr;
    IllustrationPage *PgeIllustration = nullptr;
    TextCommands *m_commands = nullptr;
    bool m_changingPage = false;
    QVariantList m_shownRecipe; // as the card opened on it
};

} // namespace editor
