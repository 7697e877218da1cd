/*
 * Dialog that moves the data module's current recipe into another family. A lookup list is filled
 * from a family query of the dialog's own, on the data module's database and transaction, and
 * writes the chosen key into the selection record. FormCreate seeds that key with the current
 * family's and opens the query. Déplacer copies the key into the recipe's IDFAMILLE and posts, and
 * the caller re-reads the recipes only when the dialog is accepted.
 */
#include "Deplacement.h"

#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "data/DataModule.h"
#include "dbwidgets/DBLookupComboBox.h"

namespace manage {

TFrmDepacer::TFrmDepacer(data::TDM &dm, QWidget *owner)
    : controls::ModalForm(
        owner, QStringLiteral("Déplacement de la recette"), QSize(583, 265), Border::Dialog)
    , m_dm(dm)
    , IBFAMILLELOCAL(dm.IBDatabase, dm.IBTransaction)
{
    setObjectName(QStringLiteral("FrmDepacer"));
    // The private family query is set up before the lookup below is pointed at its source; it is
    // opened only once the selection field has been seeded.
    setUpFamilyList();

    QWidget *p = panel();
    controls::FormControls::label(p, QStringLiteral("MyLabel1"),
        QStringLiteral("Déplacement de la Recettes :"), QPoint(16, 19),
        controls::FormControls::titleFont(), controls::FormControls::red);

    controls::FormControls::greyedFieldBox(p, QStringLiteral("DBEdit1"), QRect(35, 64, 518, 21),
        &m_dm.DSRECETTES, QStringLiteral("DESCRIPTION"));

    controls::FormControls::label(p, QStringLiteral("MyLabel2"),
        QStringLiteral("Dans la Famille de Recettes :"), QPoint(16, 107),
        controls::FormControls::titleFont(), controls::FormControls::red);

    auto *target = new dbwidgets::DBLookupComboBox(p);
    target->setObjectName(QStringLiteral("DBLookupComboBox2"));
    target->setGeometry(36, 144, 517, 21);
    target->setDropDownRows(7);
    target->setListSource(&DSFAMILLELOCAL);
    target->setKeyField(QStringLiteral("IDFAMILLE"));
    target->setListField(QStringLiteral("FAMILLE"));
    target->setDataField(QStringLiteral("IDModifFamille"));
    target->setDataSource(&m_dm.DSMemData);

    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnDeplacer"),
        QStringLiteral("&Déplacer"), QString(), QRect(152, 208, 80, 24), this,
        &TFrmDepacer::BtnDeplacerClick);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("MyButton2"),
        QStringLiteral("&Annuler"), QString(), QRect(275, 208, 80, 24), this,
        &TFrmDepacer::MyButton2Click);

    // Runs last, once the lookup is bound both to the selection record and to the family list.
    FormCreate();
}

TFrmDepacer::~TFrmDepacer()
{
    // Only the dialog's own query is closed; the data module's datasets stay as the command left
    // them.
    IBFAMILLELOCAL.close();
}

// The same families as the family dataset's, read apart from it and never written.
void TFrmDepacer::setUpFamilyList()
{
    IBFAMILLELOCAL.setObjectName(QStringLiteral("IBFAMILLELOCAL"));
    IBFAMILLELOCAL.setSql({
        QStringLiteral("select "),
        QStringLiteral("FAMILLE.FAMILLE, "),
        QStringLiteral("FAMILLE.IDFAMILLE "),
        QStringLiteral("from FAMILLE"),
        QStringLiteral("ORDER BY FAMILLE.FAMILLE"),
    });
    IBFAMILLELOCAL.addField(QStringLiteral("FAMILLE"), dataset::FieldKind::Text, 100)
        .setRequired(true);
    // The key is a Float field, as the move reads it with asFloat and writes it back as a double.
    IBFAMILLELOCAL.addField(QStringLiteral("IDFAMILLE"), dataset::FieldKind::Float)
        .setRequired(true);
    DSFAMILLELOCAL.setDataset(&IBFAMILLELOCAL);
}

// The target starts as the recipe's own family; the selection record is always being
// inserted, so the key is simply assigned.
void TFrmDepacer::FormCreate()
{
    const double family = m_dm.IBFAMILLE.fieldByName(QStringLiteral("IDFAMILLE")).asFloat();
    m_dm.dxMemData.fieldByName(QStringLiteral("IDModifFamille")).setValue(family);
    IBFAMILLELOCAL.open();
}

// The dialog ends with OK whatever happens, so that the caller re-reads the recipes and drops
// a change the database refused; the refusal itself goes on to be shown.
void TFrmDepacer::BtnDeplacerClick()
{
    dataset::QueryDataset &recipes = m_dm.IBRECETTES;
    const double target = m_dm.dxMemData.fieldByName(QStringLiteral("IDModifFamille")).asFloat();
    try {
        recipes.edit();
        recipes.fieldByName(QStringLiteral("IDFAMILLE")).setValue(target);
        recipes.post();
    } catch (...) {
        accept();
        throw;
    }
    accept();
}

void TFrmDepacer::MyButton2Click()
{
    // Rejected, the caller neither re-reads the recipes nor indexes anything, and the key left in
    // IDModifFamille goes unused.
    reject();
}

} // namespace manage
