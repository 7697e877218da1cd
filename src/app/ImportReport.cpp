/*
 * Turns an exchange::ImportReport into French text for the report window and for the saved file.
 * importSummary gives the overall outcome, reportLine words one record, and reportLines picks
 * which records to list. reportText joins the summary and the lines into the text "Enregistrer"
 * writes. The window builds that text once, at construction, and keeps it in m_text, so a later
 * save writes exactly what was built then.
 */
#include "ImportReport.h"

#include "controls/Anchors.h"
#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/OverwriteQuestion.h"
#include "foundation/Error.h"
#include "foundation/WholeFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QStringListModel>

namespace app {

namespace {

// Uses the singular for counts of 0 and 1. For example, 2 gives "2 recettes importées" and 1 gives
// "1 recette importée".
QString counted(int count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count > 1 ? many : one);
}

// Wraps the text in French guillemets with inner spaces, as « text ».
QString quoted(const QString &text)
{
    return QStringLiteral("« %1 »").arg(text);
}

// Lists each family with its count, such as « Desserts » (3), « Soupes » (1), in the container's
// iteration order.
QString familiesOf(const exchange::ImportReport &report)
{
    QStringList families;
    for (auto family = report.importedByFamily.cbegin(); family != report.importedByFamily.cend();
         ++family) {
        families.append(QStringLiteral("%1 (%2)").arg(quoted(family.key())).arg(family.value()));
    }
    return families.join(QStringLiteral(", "));
}

} // namespace

QString importSummary(const exchange::ImportReport &report)
{
    // Checked in order: failure, then cancellation, then no file read. Each of these returns
    // before any count is given.
    if (report.failure) {
        return QStringLiteral("L'importation a échoué : %1\nLe livre est resté tel qu'il était.")
            .arg(*report.failure);
    }
    if (report.cancelled)
        return QStringLiteral("Importation annulée : le livre est resté tel qu'il était.");
    if (!report.anyFileRead)
        return QStringLiteral("Aucun des fichiers n'a pu être lu : le livre est inchangé.");

    QStringList sentences;
    QString imported = counted(
        report.imported, QStringLiteral("recette importée"), QStringLiteral("recettes importées"));
    // A count of zero replaces the counted text entirely. Exactly one family takes "dans la
    // famille" and more take "dans les familles", e.g. "3 recettes importées dans la famille «
    // Desserts » (3)."
    if (report.imported == 0)
        imported = QStringLiteral("Aucune recette importée");
    else if (report.importedByFamily.size() == 1)
        imported += QStringLiteral(" dans la famille ") + familiesOf(report);
    else
        imported += QStringLiteral(" dans les familles ") + familiesOf(report);
    sentences.append(imported + u'.');
    // The skipped and refused sentences appear only when their count is above zero, each on its
    // own line.
    if (report.skipped > 0) {
        sentences.append(counted(report.skipped, QStringLiteral("recette déjà présente"),
                             QStringLiteral("recettes déjà présentes"))
            + (report.skipped > 1 ? QStringLiteral(", non importées.")
                                  : QStringLiteral(", non importée.")));
    }
    if (report.refused > 0) {
        sentences.append(counted(report.refused, QStringLiteral("enregistrement refusé"),
                             QStringLiteral("enregistrements refusés"))
            + u'.');
    }
    return sentences.join(u'\n');
}

QString reportLine(const exchange::ImportLine &line)
{
    // The location prefixes the line only when it is known, e.g. "a.mmf : « Soupe » importée dans
    // « Soupes »".
    QString text = line.where.isEmpty() ? QString() : line.where + QStringLiteral(" : ");
    const QString title = line.title.isEmpty() ? QStringLiteral("recette sans titre")
                                               : quoted(line.title);
    switch (line.kind) {
    case exchange::ImportLine::Kind::Imported:
        text += QStringLiteral("%1 importée dans %2").arg(title, quoted(line.family));
        break;
    case exchange::ImportLine::Kind::Skipped:
        text += QStringLiteral("%1 déjà présente dans %2").arg(title, quoted(line.family));
        break;
    case exchange::ImportLine::Kind::Refused:
        // A refused record with no title reads just "refusé", since it may not name a recipe.
        text += line.title.isEmpty() ? QStringLiteral("refusé")
                                     : QStringLiteral("%1 refusée").arg(title);
        break;
    }
    // The reason, when there is one, follows an em dash on the same line.
    if (!line.reason.isEmpty())
        text += QStringLiteral(" — ") + line.reason;
    return text;
}

QStringList reportLines(const exchange::ImportReport &report)
{
    // This is the same test the import command returns. When it fails, imported and skipped lines
    // are dropped and only refused ones are kept.
    const bool committed = !report.cancelled && !report.failure;
    QStringList lines;
    for (const exchange::ImportLine &line : report.lines) {
        if (committed || line.kind == exchange::ImportLine::Kind::Refused)
            lines.append(reportLine(line));
    }
    return lines;
}

// The summary, a blank line, then one record per line, each line ending in a newline.
QString reportText(const exchange::ImportReport &report)
{
    QString text = importSummary(report) + QStringLiteral("\n\n");
    const QStringList lines = reportLines(report);
    for (const QString &line : lines)
        text += line + u'\n';
    return text;
}

// The text for saving is built here, once, from the report as it is at construction.
TFrmRapportImportation::TFrmRapportImportation(QWidget *owner, const exchange::ImportReport &report)
    : controls::ModalForm(
        owner, QStringLiteral("Rapport d'importation"), QSize(640, 420), Border::Sizeable)
    , m_text(reportText(report))
{
    setObjectName(QStringLiteral("FrmRapportImportation"));
    QWidget *p = panel();
    auto *anchors = new controls::Anchors(p);

    controls::FormControls::label(p, QStringLiteral("MyLabel1"),
        QStringLiteral("Rapport d'importation :"), QPoint(16, 12),
        controls::FormControls::titleFont(), controls::FormControls::red);
    auto *summary = new QLabel(importSummary(report), p);
    summary->setObjectName(QStringLiteral("LabelResume"));
    summary->setGeometry(16, 44, 608, 58);
    summary->setWordWrap(true);
    summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Anchored on three edges, the summary widens with the window but keeps its height; the list
    // below takes the extra height.
    anchors->anchor(summary, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

    // A view over a list of strings, not a widget per line: an import may read many thousands.
    auto *model = new QStringListModel(reportLines(report), this);
    auto *list = new QListView(p);
    list->setObjectName(QStringLiteral("ListeRapport"));
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Uniform sizes let the view skip measuring each row, which matters for the same long lists.
    list->setUniformItemSizes(true);
    // A reason is read whole: a long line scrolls rather than losing its middle.
    list->setTextElideMode(Qt::ElideNone);
    list->setGeometry(16, 108, 608, 258);
    controls::FormControls::setBoldNavyText(list, QStringLiteral("MS Sans Serif"), 11);
    anchors->anchor(list, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    auto *save = controls::FormControls::button<controls::TMyButton>(p,
        QStringLiteral("BtnEnregistrer"), QStringLiteral("&Enregistrer..."),
        QStringLiteral("Enregistrer le rapport...|Enregistrer le rapport dans un fichier texte"),
        QRect(440, 380, 80, 24), this, &TFrmRapportImportation::BtnEnregistrerClick);
    auto *close = controls::FormControls::button<controls::TMyButton>(p,
        QStringLiteral("BtnFermer"), QStringLiteral("&Fermer"), QStringLiteral("Fermer le rapport"),
        QRect(544, 380, 80, 24), this, &TFrmRapportImportation::BtnFermerClick);
    anchors->anchor(save, Qt::RightEdge | Qt::BottomEdge);
    anchors->anchor(close, Qt::RightEdge | Qt::BottomEdge);
}

void TFrmRapportImportation::BtnEnregistrerClick()
{
    QFileDialog dialog(this, QStringLiteral("Enregistrer le rapport"));
    dialog.setObjectName(QStringLiteral("SaveDialogRapport"));
    dialogs::setUpFileDialog(
        dialog, {QStringLiteral("Fichiers texte (*.TXT)")}, QStringLiteral("txt"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The default name already carries the .txt suffix the filter expects.
    dialog.selectFile(QStringLiteral("Rapport d'importation.txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    // Only an existing file is asked about. Declining ends the save without writing.
    if (QFileInfo::exists(fileName) && !dialogs::confirmOverwrite(this, fileName))
        return;
    // writeWholeFile returns a message only on failure. That message is thrown as
    // foundation::Error, with the path in native form.
    if (const std::optional<QString> failure = foundation::writeWholeFile(
            fileName, m_text.toUtf8())) {
        throw foundation::Error(
            QStringLiteral("Impossible d'enregistrer le rapport dans « %1 » : %2")
                .arg(QDir::toNativeSeparators(fileName), *failure));
    }
}

void TFrmRapportImportation::BtnFermerClick()
{
    accept();
}

} // namespace app
