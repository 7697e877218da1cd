/*
 * Builds the recipe book's data layer. The constructor reads the credentials into the connection
 * parameters and configures every dataset with its fields, write statements and data source,
 * without touching the database. openRecipeBook then connects, starts the transaction and opens
 * the datasets, recipes after families because the recipe query takes its family parameter from
 * DSFAMILLE's current row. A failure in either phase comes back as an OpeningError naming that
 * phase. Destruction needs no code, since member order does the work.
 */
#include "DataModule.h"

namespace data {

fb::Credentials bookCredentials()
{
    // qEnvironmentVariable gives an empty string for an unset variable, so unset and empty both
    // fall back to the built-in value, each variable on its own: setting only ISC_USER still keeps
    // the built-in password.
    const QString user = qEnvironmentVariable("ISC_USER");
    const QString password = qEnvironmentVariable("ISC_PASSWORD");
    return {user.isEmpty() ? QStringLiteral("sysdba") : user,
        password.isEmpty() ? QStringLiteral("saucepans") : password};
}

// The initializer list relies on declaration order: IBDatabase is built before IBTransaction, and
// both are built before the four query datasets that receive references to them.
TDM::TDM(QObject *parent)
    : QObject(parent)
    , IBTransaction(IBDatabase)
    , IBFAMILLE(IBDatabase, IBTransaction)
    , IBQUALITE(IBDatabase, IBTransaction)
    , IBRECETTES(IBDatabase, IBTransaction)
    , IBDIFFICULTE(IBDatabase, IBTransaction)
{
    const fb::Credentials credentials = bookCredentials();
    // The connection takes its login as name=value parameter strings.
    IBDatabase.setParams({QStringLiteral("user_name=") + credentials.userName,
        QStringLiteral("password=") + credentials.password});
    // Only configuration happens here: no dataset is opened, and the database file is not named
    // until openRecipeBook.
    setUpFamilies();
    setUpRatings();
    setUpRecipes();
    setUpSelection();
}

// Destroying the members in reverse order is the whole exit sequence: the datasets close,
// the transaction applies its default action (commit, or a silent rollback when the commit
// fails), and the connection closes last.
TDM::~TDM() = default;

void TDM::openRecipeBook(const QString &databasePath)
{
    // Two separate try blocks let the caller tell a book that cannot be reached from one whose
    // tables or columns do not match. Any std::exception from connecting or starting the
    // transaction becomes Step::Connection, and the datasets are then not attempted.
    try {
        IBDatabase.setDatabaseName(databasePath);
        IBDatabase.connect();
        IBTransaction.start();
    } catch (const std::exception &error) {
        throw OpeningError(OpeningError::Step::Connection, error.what());
    }
    try {
        // A failure here comes after the connection and transaction have succeeded, and it is
        // reported as Step::Datasets with the underlying message.
        openDatabaseDatasets();
        dxMemData.open();
        // append gives the in-memory selection dataset its single row, which
        // FamilyRecipeNavigation writes the current family into.
        dxMemData.append();
    } catch (const std::exception &error) {
        throw OpeningError(OpeningError::Step::Datasets, error.what());
    }
}

void TDM::openDatabaseDatasets()
{
    // Families open first because IBRECETTES has DSFAMILLE as its master source and :"IDFAMILLE"
    // as its query parameter. Opening the recipes therefore reads those of whichever family is
    // current, the first by name.
    IBFAMILLE.open();
    IBRECETTES.open();
    IBQUALITE.open();
    IBDIFFICULTE.open();
}

void TDM::setUpFamilies()
{
    IBFAMILLE.setObjectName(QStringLiteral("IBFAMILLE"));
    // Families come sorted by name, so first, prior, next and last in navigation follow
    // alphabetical order.
    IBFAMILLE.setSql({
        QStringLiteral("select "),
        QStringLiteral("FAMILLE.FAMILLE, "),
        QStringLiteral("FAMILLE.IDFAMILLE "),
        QStringLiteral("from FAMILLE"),
        QStringLiteral("ORDER BY FAMILLE.FAMILLE"),
    });
    dataset::Field &name = IBFAMILLE.addField(
        QStringLiteral("FAMILLE"), dataset::FieldKind::Text, 100);
    name.setRequired(true);
    // IDFAMILLE is a Float field; FamilyRecipeNavigation reads it with asFloat and stores it in
    // the selection record's Float field.
    IBFAMILLE.addField(QStringLiteral("IDFAMILLE"), dataset::FieldKind::Float).setRequired(true);

    IBUpdateFAMILLE.setInsertSql({
        QStringLiteral("insert into FAMILLE"),
        QStringLiteral("  (FAMILLE, IDFAMILLE)"),
        QStringLiteral("values"),
        QStringLiteral("  (:FAMILLE, :IDFAMILLE)"),
    });
    // Modify and delete find the row by both of its old values, OLD_FAMILLE and OLD_IDFAMILLE, so
    // a renamed family still matches its stored row. The refresh statement instead uses the values
    // just posted.
    IBUpdateFAMILLE.setModifySql({
        QStringLiteral("update FAMILLE"),
        QStringLiteral("set"),
        QStringLiteral("  FAMILLE = :FAMILLE,"),
        QStringLiteral("  IDFAMILLE = :IDFAMILLE"),
        QStringLiteral("where"),
        QStringLiteral("  FAMILLE = :OLD_FAMILLE and"),
        QStringLiteral("  IDFAMILLE = :OLD_IDFAMILLE"),
    });
    IBUpdateFAMILLE.setDeleteSql({
        QStringLiteral("delete from FAMILLE"),
        QStringLiteral("where"),
        QStringLiteral("  FAMILLE = :OLD_FAMILLE and"),
        QStringLiteral("  IDFAMILLE = :OLD_IDFAMILLE"),
    });
    IBUpdateFAMILLE.setRefreshSql({
        QStringLiteral("Select "),
        QStringLiteral("  IDFAMILLE,"),
        QStringLiteral("  FAMILLE"),
        QStringLiteral("from FAMILLE "),
        QStringLiteral("where"),
        QStringLiteral("  FAMILLE = :FAMILLE and"),
        QStringLiteral("  IDFAMILLE = :IDFAMILLE"),
    });
    IBFAMILLE.setUpdateStatements(&IBUpdateFAMILLE);
    // IDFAMILLE is tied to the database generator GEN_FAMILLE, as IDRECETTE is tied to
    // GEN_RECETTES for recipes.
    IBFAMILLE.setGenerator(QStringLiteral("IDFAMILLE"), QStringLiteral("GEN_FAMILLE"));
    // With refresh after post, a written family row is read back through the refresh statement
    // above.
    IBFAMILLE.setRefreshAfterPost(true);
    DSFAMILLE.setDataset(&IBFAMILLE);
}

void TDM::setUpRatings()
{
    IBQUALITE.setObjectName(QStringLiteral("IBQUALITE"));
    // The quality and difficulty lists get no update statements, unlike families and recipes, and
    // their queries set no order.
    IBQUALITE.setSql({QStringLiteral("select"), QStringLiteral("NUMERO,CRITERE"),
        QStringLiteral("from QUALITE")});
    IBQUALITE.addField(QStringLiteral("NUMERO"), dataset::FieldKind::SmallInt);
    IBQUALITE.addField(QStringLiteral("CRITERE"), dataset::FieldKind::Text, 15);
    DSQualite.setDataset(&IBQUALITE);

    IBDIFFICULTE.setObjectName(QStringLiteral("IBDIFFICULTE"));
    IBDIFFICULTE.setSql({QStringLiteral("select NUMERO, VALEUR  from DIFFICULTE")});
    IBDIFFICULTE.addField(QStringLiteral("NUMERO"), dataset::FieldKind::SmallInt);
    IBDIFFICULTE.addField(QStringLiteral("VALEUR"), dataset::FieldKind::Text, 25);
    DSDifficulte.setDataset(&IBDIFFICULTE);
}

void TDM::setUpRecipes()
{
    IBRECETTES.setObjectName(QStringLiteral("IBRECETTES"));
    // The parameter :"IDFAMILLE" is quoted, so its name keeps its case; it is filled from the
    // master source set at the end of this method. Unquoted columns such as Txt_PREPARATION reach
    // the program in upper case, as Firebird folds them, which is why the field table spells them
    // TXT_.
    IBRECETTES.setSql({
        QStringLiteral("select "),
        QStringLiteral("RECETTES.IDRECETTE, "),
        QStringLiteral("RECETTES.IDFAMILLE, "),
        QStringLiteral("RECETTES.DESCRIPTION, "),
        QStringLiteral("RECETTES.DATE_CREATION, "),
        QStringLiteral("RECETTES.DATE_DERN_MODIF, "),
        QStringLiteral("RECETTES.CALORIES,"),
        QStringLiteral("RECETTES.Txt_PREPARATION, "),
        QStringLiteral("RECETTES.Txt_CUISSON, "),
        QStringLiteral("RECETTES.Txt_ACCOMPAGNEMENT, "),
        QStringLiteral("RECETTES.PERSONNES, "),
        QStringLiteral("RECETTES. IMAGE,"),
        QStringLiteral("RECETTES.INGREDIENTS, "),
        QStringLiteral("RECETTES.PREPARATION, "),
        QStringLiteral("RECETTES.QUALITE,"),
        QStringLiteral("RECETTES.DIFFICULTE"),
        QStringLiteral("from RECETTES"),
        QStringLiteral("where"),
        QStringLiteral("  RECETTES.IDFAMILLE  =:\"IDFAMILLE\""),
        QStringLiteral("ORDER BY RECETTES.DESCRIPTION"),
    });

    // One entry per recipe column: size is the text length, 0 for kinds without one, and width is
    // the display width.
    struct FieldDefinition
    {
        const char16_t *name;
        dataset::FieldKind kind;
        int size;
        bool required;
        int width;
    };
    static const FieldDefinition fields[] = {
        {u"DESCRIPTION", dataset::FieldKind::Text, 100, true, 100},
        {u"DATE_CREATION", dataset::FieldKind::Date, 0, false, 10},
        {u"DATE_DERN_MODIF", dataset::FieldKind::Date, 0, false, 10},
        {u"IDFAMILLE", dataset::FieldKind::Float, 0, true, 10},
        {u"IDRECETTE", dataset::FieldKind::Float, 0, true, 10},
        {u"INGREDIENTS", dataset::FieldKind::Memo, 0, false, 10},
        {u"PERSONNES", dataset::FieldKind::Text, 50, false, 50},
        {u"PREPARATION", dataset::FieldKind::Memo, 0, false, 10},
        {u"QUALITE", dataset::FieldKind::SmallInt, 0, false, 10},
        {u"IMAGE", dataset::FieldKind::Blob, 0, false, 10},
        {u"TXT_PREPARATION", dataset::FieldKind::Text, 30, false, 30},
        {u"TXT_CUISSON", dataset::FieldKind::Text, 30, false, 30},
        {u"TXT_ACCOMPAGNEMENT", dataset::FieldKind::Text, 50, false, 50},
        {u"CALORIES", dataset::FieldKind::Text, 30, false, 30},
        {u"DIFFICULTE", dataset::FieldKind::SmallInt, 0, false, 10},
    };
    for (const FieldDefinition &definition : fields) {
        dataset::Field &field = IBRECETTES.addField(
            QString::fromUtf16(definition.name), definition.kind, definition.size);
        field.setRequired(definition.required);
        field.setDisplayWidth(definition.width);
        // Only the title is shown in grids of recipes.
        field.setVisible(field.name() == u"DESCRIPTION");
    }
    // Only DESCRIPTION, the one visible field, gets a display label.
    IBRECETTES.fieldByName(QStringLiteral("DESCRIPTION"))
        .setDisplayLabel(QStringLiteral("Description"));

    IBUpdateRECETTES.setInsertSql({
        QStringLiteral("insert into RECETTES"),
        QStringLiteral("  (IDRECETTE,"),
        QStringLiteral("   IDFAMILLE,"),
        QStringLiteral("   DESCRIPTION,"),
        QStringLiteral("   DATE_CREATION, "),
        QStringLiteral("   CALORIES,"),
        QStringLiteral("   Txt_PREPARATION, "),
        QStringLiteral("   Txt_CUISSON, "),
        QStringLiteral("   Txt_ACCOMPAGNEMENT, "),
        QStringLiteral("   DATE_DERN_MODIF,"),
        QStringLiteral("   PERSONNES, "),
        QStringLiteral("   IMAGE, "),
        QStringLiteral("   INGREDIENTS,"),
        QStringLiteral("   PREPARATION, "),
        QStringLiteral("   QUALITE,"),
        QStringLiteral("   DIFFICULTE)"),
        QStringLiteral("values"),
        QStringLiteral("  (:IDRECETTE, "),
        QStringLiteral("   :IDFAMILLE, "),
        QStringLiteral("   :DESCRIPTION, "),
        QStringLiteral("   :DATE_CREATION, "),
        QStringLiteral("   :CALORIES,"),
        QStringLiteral("   :Txt_PREPARATION, "),
        QStringLiteral("   :Txt_CUISSON, "),
        QStringLiteral("   :Txt_ACCOMPAGNEMENT, "),
        QStringLiteral("   :DATE_DERN_MODIF, "),
        QStringLiteral("   :PERSONNES, "),
        QStringLiteral("   :IMAGE, "),
        QStringLiteral("   :INGREDIENTS, "),
        QStringLiteral("   :PREPARATION, "),
        QStringLiteral("   :QUALITE,"),
        QStringLiteral("   :DIFFICULTE)"),
    });
    // Rows are found by OLD_IDRECETTE, the key as it was read, so an update that also sets
    // IDRECETTE still reaches the stored row.
    IBUpdateRECETTES.setModifySql({
        QStringLiteral("update RECETTES"),
        QStringLiteral("set"),
        QStringLiteral("  IDRECETTE = :IDRECETTE,"),
        QStringLiteral("  IDFAMILLE = :IDFAMILLE,"),
        QStringLiteral("  DESCRIPTION = :DESCRIPTION,"),
        QStringLiteral("  CALORIES =:CALORIES,"),
        QStringLiteral("  Txt_PREPARATION = :Txt_PREPARATION ,  "),
        QStringLiteral("  Txt_CUISSON  = :Txt_CUISSON, "),
        QStringLiteral("  Txt_ACCOMPAGNEMENT = :Txt_ACCOMPAGNEMENT, "),
        QStringLiteral("  DATE_CREATION = :DATE_CREATION,"),
        QStringLiteral("  DATE_DERN_MODIF = :DATE_DERN_MODIF,"),
        QStringLiteral("  PERSONNES = :PERSONNES,"),
        QStringLiteral("  IMAGE = :IMAGE,"),
        QStringLiteral("  INGREDIENTS = :INGREDIENTS,"),
        QStringLiteral("  PREPARATION = :PREPARATION,"),
        QStringLiteral("  QUALITE = :QUALITE,"),
        QStringLiteral("  DIFFICULTE = :DIFFICULTE"),
        QStringLiteral("where"),
        QStringLiteral("  IDRECETTE = :OLD_IDRECETTE"),
    });
    IBUpdateRECETTES.setDeleteSql({
        QStringLiteral("delete from RECETTES"),
        QStringLiteral("where"),
        QStringLiteral("  IDRECETTE = :OLD_IDRECETTE "),
    });
    // Refresh reads the row back by the key just posted, :IDRECETTE, not the old one.
    IBUpdateRECETTES.setRefreshSql({
        QStringLiteral("Select "),
        QStringLiteral("  IDRECETTE,"),
        QStringLiteral("  IDFAMILLE,"),
        QStringLiteral("  DESCRIPTION,"),
        QStringLiteral("  PERSONNES,"),
        QStringLiteral("  QUALITE,"),
        QStringLiteral("  DATE_CREATION,"),
        QStringLiteral("  DATE_DERN_MODIF,"),
        QStringLiteral("  INGREDIENTS,"),
        QStringLiteral("  PREPARATION,"),
        QStringLiteral("  IMAGE,"),
        QStringLiteral("  DIFFICULTE"),
        QStringLiteral("from RECETTES "),
        QStringLiteral("where"),
        QStringLiteral("  IDRECETTE = :IDRECETTE "),
    });
    IBRECETTES.setUpdateStatements(&IBUpdateRECETTES);
    IBRECETTES.setGenerator(QStringLiteral("IDRECETTE"), QStringLiteral("GEN_RECETTES"));
    // With DSFAMILLE as master source, moving IBFAMILLE to another family rereads IBRECETTES with
    // that family's IDFAMILLE as the query parameter.
    IBRECETTES.setMasterSource(&DSFAMILLE);
    DSRECETTES.setDataset(&IBRECETTES);
}

void TDM::setUpSelection()
{
    dxMemData.setObjectName(QStringLiteral("dxMemData"));
    // IDFamille mirrors the family key and shares its Float kind, so the value
    // FamilyRecipeNavigation copies in keeps its type. The row itself exists only after
    // openRecipeBook appends it.
    dxMemData.addField(QStringLiteral("IDFamille"), dataset::FieldKind::Float);
    dxMemData.addField(QStringLiteral("IDModifFamille"), dataset::FieldKind::Integer);
    DSMemData.setDataset(&dxMemData);
}

} // namespace data
