#pragma once

#include "controls/ModalForm.h"
#include "exchange/ImportJob.h"

#include <QStringList>

namespace app {

/// What the import did as a whole, in French: what became of the book, how many recipes went
/// into which families, how many were already there or refused.
QString importSummary(const exchange::ImportReport &report);

/// One line of the report as the user reads it: where the record was, what became of it, why.
QString reportLine(const exchange::ImportLine &line);

/// The lines the report lists. When nothing was committed, the recipes read were not imported
/// after all: only the records refused are left to tell, to mend the files.
QStringList reportLines(const exchange::ImportReport &report);

/// The whole report as the text file "Enregistrer..." writes.
QString reportText(const exchange::ImportReport &report);

/// "Rapport d'importation": the summary over the list of every record read, which the user can
/// save as a text file.
class TFrmRapportImportation : public controls::ModalForm
{
    Q_OBJECT

public:
    TFrmRapportImportation(QWidget *owner, const exchange::ImportReport &report);

private:
    void BtnEnregistrerClick();
    void BtnFermerClick();

    QString m_text;
};

} // namespace app
