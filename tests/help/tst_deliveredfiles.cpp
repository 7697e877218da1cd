// The files delivered beside the program: the help the help window shows, the note the "Note"
// window shows, and their copies the build puts in bin/.

#include "help/HelpFile.h"
#include "richtext/RtfReader.h"

#include "GuiTestMain.h"
#include "guard/GuardedApplication.h"

#include <QFile>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;
using help::HelpFile;
using help::HelpTopic;

namespace {

// The path ends with a slash, so file names are simply appended to it.
const QString deliveredFolder = QStringLiteral(CUISINOTTE_SOURCE_DIR "/delivered/");

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // Stops the whole run instead of returning empty bytes. Otherwise two missing files would
    // compare equal and the build-copy test would pass.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
    return file.readAll();
}

// One hyperlink found in the help text.
struct Link
{
    QString href;
    QString topic; // the topic the link stands in
};

// Parses the HTML with `QTextDocument` and walks blocks and fragments in document order. `topic`
// holds the anchor of the latest first-level heading, so each link is tagged with the topic it
// appears under. For example, a link `#TARTES` in the text under the `SOMMAIRE` heading is tagged
// `SOMMAIRE`. Links before any such heading get an empty topic.
QList<Link> linksOf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    QList<Link> links;
    QString topic;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (block.blockFormat().headingLevel() == 1 && !format.anchorNames().isEmpty())
                topic = format.anchorNames().constFirst();
            // Anchors that only name a target have no href and are skipped.
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links.append({format.anchorHref(), topic});
        }
    }
    return links;
}

} // namespace

class TestDeliveredFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Read once and shared by every test. If it is not valid, the whole case fails with the
        // help's own error.
        m_help = HelpFile::read(deliveredFolder + u"Cuisinotte.hlp"_s);
        QVERIFY2(m_help->isValid(), qPrintable(m_help->error()));
    }

    void theHelpHasATopicForEachWindow_data()
    {
        QTest::addColumn<QString>("topic");
        const char *const topics[] = {
            "SOMMAIRE",
            "FENETRE_PRINCIPALE",
            "GESTION_RECETTES",
            "FAMILLES",
            "SUPPRIMER_DEPLACER",
            "FICHE_RECETTES",
            "TEXTES",
            "ILLUSTRATION",
            "VISUALISATION",
            "IMPRESSION",
            "PETITES_FENETRES",
            "CONSERVATION",
        };
        for (const char *topic : topics)
            QTest::newRow(topic) << QString::fromLatin1(topic);
    }

    void theHelpHasATopicForEachWindow()
    {
        QFETCH(QString, topic);
        QVERIFY(m_help->hasTopic(topic));
    }

    void everyLinkLeadsToATopicAndTheContentsToEveryTopic()
    {
        // The contents topic must come first.
        QCOMPARE(m_help->topics().constFirst().name, HelpFile::contentsTopic());
        QSet<QString> listedInContents;
        const QList<Link> links = linksOf(m_help->html());
        for (const Link &link : links) {
            const QUrl url(link.href);
            // Links to the web leave the help and are not checked. Any other link must be a bare
            // fragment such as `#TARTES`, with no path, naming an existing topic.
            if (url.scheme() == u"https"_s)
                continue;
            QVERIFY2(url.isRelative() && url.path().isEmpty() && m_help->hasTopic(url.fragment()),
                qPrintable(u"%1 in %2"_s.arg(link.href, link.topic)));
            // Collects the targets linked from the contents. The loop below then requires every
            // other topic among them, so each topic can be reached from the contents.
            if (link.topic == HelpFile::contentsTopic())
                listedInContents.insert(url.fragment());
        }
        for (const HelpTopic &topic : m_help->topics()) {
            if (topic.name != HelpFile::contentsTopic())
                QVERIFY2(listedInContents.contains(topic.name), qPrintable(topic.name));
        }
    }

    void theNoteIsRichTextThatFitsTheNoteWindow()
    {
        QTextEdit box;
        QFont font(u"Arial"_s);
        font.setPixelSize(16);
        font.setBold(true);
        // The default font is set before the note is read, so the layout measured below uses it
        // wherever the note names no font of its own.
        box.document()->setDefaultFont(font);
        // `readRtf` gives an empty result on success.
        QVERIFY(!richtext::readRtf(contentOf(deliveredFolder + u"note.rtf"_s), *box.document()));

        const QTextDocument &note = *box.document();
        QCOMPARE(note.begin().text(), u"Bienvenue dans Cuisinotte !"_s);
        int bullets = 0;
        // Counts the blocks that belong to a list: the note has five bullets.
        for (QTextBlock block = note.begin(); block.isValid(); block = block.next())
            bullets += block.textList() ? 1 : 0;
        QCOMPARE(bullets, 5);

        // The note window shows it in a box of 641 × 327 pixels without scroll bars.
        box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With both scroll bars off, none takes room from the 641-pixel width while the text is
        // laid out.
        box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box.resize(641, 327);
        box.show();
        // The box must be shown and laid out at its size before its scroll range means anything.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // A maximum of zero means the whole note fits within the 327-pixel height.
        QCOMPARE(box.verticalScrollBar()->maximum(), 0);
    }

    void theBuildPutsTheFilesBesideTheProgram_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("help") << u"Cuisinotte.hlp"_s;
        QTest::newRow("note") << u"note.rtf"_s;
    }

    void theBuildPutsTheFilesBesideTheProgram()
    {
        QFETCH(QString, name);
        // The copy in `bin/` must match the delivered file byte for byte. `contentOf` stops the
        // run if either file cannot be read.
        QCOMPARE(contentOf(QStringLiteral(CUISINOTTE_BINARY_DIR "/bin/") + name),
            contentOf(deliveredFolder + name));
    }

private:
    // Empty until `initTestCase` reads the help.
    std::optional<HelpFile> m_help;
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestDeliveredFiles)
#include "tst_deliveredfiles.moc"
