/*
 * Confirmation dialog for deleting the data module's current recipe, shown by its greyed
 * description. Supprimer deletes the row and accepts; Annuler rejects.
 */
#include "SuppRecette.h"

#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "data/DataModule.h"

namespace manage {

TFrmSuppRecette::TFrmSuppRecette(data::TDM &dm, QWidget *owner)
    : controls::ModalForm(
        owner, QStringLiteral("Supprimer une Recette "), QSize(596, 128), Border::Dialog)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FrmSuppRecette"));
    QWidget *p = panel();
    controls::FormControls::label(p, QStringLiteral("MyLabel1"),
        QStringLiteral("Supression de la Recette :"), QPoint(16, 19),
        controls::FormControls::titleFont(), controls::FormControls::red);

    // The description is read from the recipe source, whose current row is the one deleted.
    controls::FormControls::greyedFieldBox(p, QStringLiteral("DBEdit1"), QRect(19, 48, 558, 21),
        &m_dm.DSRECETTES, QStringLiteral("DESCRIPTION"));

    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("MyButton1"),
        QStringLiteral("&Supprimer"), QString(), QRect(144, 80, 80, 24), this,
        &TFrmSuppRecette::MyButton1Click);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("MyButton2"),
        QStringLiteral("&Annuler"), QString(), QRect(275, 80, 80, 24), this,
        &TFrmSuppRecette::MyButton2Click);
}

void TFrmSuppRecette::MyButton1Click()
{
    // Deletes the current row of the recipe dataset; an exception skips accept().
    m_dm.IBRECETTES.deleteRow();
    accept();
}

void TFrmSuppRecette::MyButton2Click()
{
    // Whatever the result, the caller indexes the key it read before the dialog, so a rejected
    // delete is indexed too.
    reject();
}

} // namespace manage
