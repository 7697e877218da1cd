/*
 * Lays out the recipes list over the recipe dataset. A header holds the title, the printing day
 * and the current family's name, a detail band holds each recipe's description, and a footer holds
 * a top line and the page number.
 */
#include "EditRecette.h"

#include "ReportLook.h"

#include "data/DataModule.h"

namespace reports {

using namespace ReportLook;

TFrmEditRecette::TFrmEditRecette(data::TDM &dm)
    : m_recipes(dm.IBRECETTES)
{
    QuickRep1.setJobName(QStringLiteral("Cuisinotte – Liste des recettes"));
    QuickRep1.setData(&m_recipes);

    report::Band &header = QuickRep1.addBand(report::Band::Kind::ColumnHeader, 30.4);
    header.add<report::Label>(QRectF(53.2, 1.1, 74.1, 10.1), QStringLiteral("Liste des recettes"),
        fixedBox(arial(24, Bold | Italic), navy));
    addPrintingDay(header);
    header.add<report::Label>(QRectF(0.0, 19.1, 46.6, 5.3),
        QStringLiteral("Recettes de la Famille :"), oneLine(arial(12, Bold), navy));
    // The family field comes from the family dataset, which this report does not run over, so
    // every page's header shows the same family.
    header.add<report::DataText>(QRectF(48.7, 19.1, 18.5, 5.3),
        ReportFields::displayTextOf(dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE"))),
        oneLine(arial(12, Bold), navy));

    report::Band &detail = QuickRep1.addBand(report::Band::Kind::Detail, 5.8);
    // The report runs over m_recipes, so this band prints once for each recipe, read from the row
    // the run stands on.
    detail.add<report::DataText>(QRectF(0.0, 0.0, 28.3, 5.0),
        ReportFields::displayTextOf(dm.IBRECETTES.fieldByName(QStringLiteral("DESCRIPTION"))),
        oneLine(arial(12), text));

    report::Band &footer = QuickRep1.addBand(report::Band::Kind::PageFooter, 5.8);
    footer.setTopLine(true);
    addPageNumber(footer);
}

} // namespace reports
