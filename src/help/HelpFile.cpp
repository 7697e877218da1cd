/*
 * Reads the help HTML file, checks that it can serve as help and lists its topics. read makes the
 * path absolute and runs load, which stops at the first problem and records a French message
 * through fail. A file is refused when it is missing, irregular, over maximumSize, blank, not
 * UTF-8, or without the contents topic. Topics come from laying the HTML out in a QTextDocument
 * and taking each first-level heading's anchor.
 */
#include "HelpFile.h"

#include "foundation/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace help {

namespace {

// A topic is a first-level heading with an anchor; its title is what the heading says.
QList<HelpTopic> topicsOf(const QTextDocument &document)
{
    QList<HelpTopic> topics;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        // Only a heading's first anchor names its topic; a heading without any anchor is skipped.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QStringList names = fragment.fragment().charFormat().anchorNames();
            if (!names.isEmpty()) {
                // Whitespace is collapsed, so line breaks in the heading's source do not show in
                // the title.
                topics.append({names.constFirst(), block.text().simplified()});
                break;
            }
        }
    }
    return topics;
}

} // namespace

QString HelpFile::contentsTopic()
{
    return u"SOMMAIRE"_s;
}

// Made absolute at once, so messages name the file by its full path whatever the current folder.
HelpFile::HelpFile(const QString &path)
    : m_path(QFileInfo(path).absoluteFilePath())
{
}

HelpFile HelpFile::read(const QString &path)
{
    HelpFile file(path);
    file.load();
    return file;
}

bool HelpFile::hasTopic(const QString &name) const
{
    return std::any_of(m_topics.cbegin(), m_topics.cend(),
        [&name](const HelpTopic &topic) { return topic.name == name; });
}

QString HelpFile::missingTopicMessage(const QString &name) const
{
    return u"La rubrique « %1 » est introuvable dans le fichier d'aide %2."_s.arg(
        name, quotedPath());
}

void HelpFile::load()
{
    // The system's own reasons come in English; the common ones are said here in French.
    const QFileInfo info(m_path);
    const QString cannotOpen = u"Impossible d'ouvrir le fichier d'aide %1 : %2."_s;
    // A missing file gets a French reason here; the opening would give the system's own reason
    // instead.
    if (!info.exists())
        return fail(cannotOpen.arg(quotedPath(), u"ce fichier n'existe pas"_s));
    // Only a plain file: opening a pipe or a device could wait for ever.
    QByteArray bytes;
    if (const std::optional<foundation::ReadFailure> failure = foundation::readWholeFile(
            m_path, maximumSize, bytes)) {
        switch (failure->cause) {
        case foundation::ReadFailure::Cause::NotARegularFile:
            return fail(cannotOpen.arg(quotedPath(), u"ce n'est pas un fichier"_s));
        case foundation::ReadFailure::Cause::TooLarge:
            // With maximumSize at 4 × 1024 × 1024 bytes, the message says more than 4 Mo.
            return fail(
                u"Le fichier d'aide %1 est trop grand (plus de %2 Mo) : ce n'est pas l'aide de Cuisinotte."_s
                    .arg(quotedPath())
                    .arg(maximumSize / (1024 * 1024)));
        case foundation::ReadFailure::Cause::CannotOpen:
            // A file the user may not read gets a French reason; any other opening failure keeps
            // the system's.
            return fail(cannotOpen.arg(quotedPath(),
                info.isReadable() ? failure->reason : u"vous n'avez pas le droit de le lire"_s));
        case foundation::ReadFailure::Cause::CannotRead:
            return fail(u"Impossible de lire le fichier d'aide %1 : %2."_s.arg(
                quotedPath(), failure->reason));
        }
    }
    if (bytes.trimmed().isEmpty())
        return fail(u"Le fichier d'aide %1 est vide."_s.arg(quotedPath()));

    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // A NUL character is valid UTF-8, but it still marks the file as not text.
    if (decoder.hasError() || text.contains(QChar::Null)) {
        return fail(
            u"Le fichier d'aide %1 n'est pas un texte en UTF-8 : ce n'est pas l'aide de Cuisinotte."_s
                .arg(quotedPath()));
    }

    QTextDocument document;
    document.setHtml(text);
    m_topics = topicsOf(document);
    if (!hasTopic(contentsTopic())) {
        m_topics.clear();
        return fail(missingTopicMessage(contentsTopic()));
    }
    // Kept only once every check has passed, so html() is empty whenever error() is set.
    m_html = text;
}

void HelpFile::fail(const QString &message)
{
    m_error = message;
}

QString HelpFile::quotedPath() const
{
    return u"« %1 »"_s.arg(QDir::toNativeSeparators(m_path));
}

} // namespace help
