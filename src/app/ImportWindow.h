#pragma once

#include "ExchangeChoices.h"

#include "controls/ModalForm.h"
#include "exchange/ImportJob.h"

#include <QStringList>

class QComboBox;
class QListWidget;
class QRadioButton;

namespace app {

/// Asks for the recipe files to import in the file dialog, several at a time. Nothing when
/// the user cancels.
QStringList chooseImportFiles(QWidget *owner);

/// Asks for a folder to import, every recipe file under it. Empty when the user cancels.
QString chooseImportFolder(QWidget *owner);

/// "Importation de recettes": the files and folders about to be read, which more can be added
/// to, and where their recipes go: into the families their categories name, or all into one
/// family of the book. Ok is refused until there is something to read.
class TFrmImportation : public controls::ModalForm
{
    Q_OBJECT

public:
    TFrmImportation(QWidget *owner, const QList<BookFamily> &families, const QStringList &paths);

    QStringList paths() const { return m_paths; }
    exchange::ImportTarget target() const;

private:
    void addPaths(const QStringList &paths);
    void showFamilyChoice();
    void BtnFichiersClick();
    void BtnDossierClick();
    void BtnOkClick();
    void BtnAnnulerClick();

    QStringList m_paths;
    QListWidget *m_sources;
    QRadioButton *m_byCategory;
    QRadioButton *m_oneFamily;
    QComboBox *m_family;
};

} // namespace app
