/*
 * Lays out the families list. A header holds the title and printing day, a detail band prints one
 * family name per row of the family dataset, and a footer holds a top line and the page number.
 */
#include "EditFamille.h"

#include "ReportLook.h"

#include "data/DataModule.h"

namespace reports {

using namespace ReportLook;

TFrmEditFamille::TFrmEditFamille(data::TDM &dm)
    : m_families(dm.IBFAMILLE)
{
    QuickRep1.setJobName(QStringLiteral("Cuisinotte – Liste des familles"));
    // The report runs over m_families, so the detail band prints once for each family.
    QuickRep1.setData(&m_families);

    report::Band &header = QuickRep1.addBand(report::Band::Kind::ColumnHeader, 24.1);
    header.add<report::Label>(QRectF(53.2, 1.1, 74.1, 10.1), QStringLiteral("Liste des familles"),
        fixedBox(arial(24, Bold | Italic), navy));
    addPrintingDay(header);

    report::Band &detail = QuickRep1.addBand(report::Band::Kind::Detail, 5.8);
    detail.add<report::DataText>(QRectF(0.0, 0.0, 17.7, 5.0),
        ReportFields::displayTextOf(dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE"))),
        oneLine(arial(12), text));

    report::Band &footer = QuickRep1.addBand(report::Band::Kind::PageFooter, 5.8);
    footer.setTopLine(true);
    addPageNumber(footer);
}

} // namespace reports
