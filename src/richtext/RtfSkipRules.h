#pragma once

#include "richtext/RtfKeywords.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace richtext {

/// A control word as a reader is to apply it: the keyword, and the value its parameter gives.
struct KeywordUse
{
    const Keyword &keyword;
    int value;
};

/// What every reader of RTF tokens skips before it looks at what a token means: groups nested
/// past the depth limit, the characters standing in for a \uN, a group whose \* names a
/// destination the reader does not know, and among alternatives (\upr) all but the chosen one.
/// Both readers keep the same rules, so that the plain text of a document is the text its
/// full reading shows.
class RtfSkipRules
{
public:
    /// Groups nested deeper than this are skipped whole; nesting costs the readers memory, and
    /// no document needs more.
    static constexpr std::size_t maxGroupDepth = 4096;

    /// A group opens while `openGroups` are open; false when it is skipped for its depth.
    bool groupOpens(std::size_t openGroups)
    {
        m_fallbackToSkip = 0; // a \uN fallback never reaches past a brace
        m_star = false;
        if (m_groupsSkippedForDepth > 0 || openGroups >= maxGroupDepth) {
            ++m_groupsSkippedForDepth;
            return false;
        }
        return true;
    }

    /// A group closes; false when it was one skipped for its depth.
    bool groupCloses()
    {
        m_fallbackToSkip = 0;
        m_star = false;
        if (m_groupsSkippedForDepth == 0)
            return true;
        --m_groupsSkippedForDepth;
        return false;
    }

    /// A hex byte or binary data: false when it is skipped, in a skipped group or as one
    /// character of a \uN fallback.
    bool takesUnit()
    {
        if (m_groupsSkippedForDepth > 0 || skipFallbackUnit())
            return false;
        m_star = false;
        return true;
    }

    /// The bytes of a text token left once the fallback of a \uN is skipped; empty when nothing is
    /// left or the group is skipped.
    QByteArrayView textTaken(QByteArrayView bytes)
    {
        if (m_groupsSkippedForDepth > 0)
            return {};
        if (m_fallbackToSkip > 0) {
            const qsizetype skipped = std::min<qsizetype>(m_fallbackToSkip, bytes.size());
            m_fallbackToSkip -= int(skipped);
            bytes = bytes.sliced(skipped);
        }
        if (!bytes.isEmpty())
            m_star = false;
        return bytes;
    }

    /// A control word or symbol standing in a group whose destination is `destination`: the
    /// keyword to apply and its value, or nothing when it is skipped or unknown. A \* before a
    /// word that names no known destination makes the group Skipped.
    template <typename Destination>
    std::optional<KeywordUse> control(
        Destination &destination, QByteArrayView name, std::optional<int> parameter)
    {
        if (m_groupsSkippedForDepth > 0 || skipFallbackUnit())
            return std::nullopt;
        const bool starred = std::exchange(m_star, false);
        if (destination == Destination::Skipped)
            return std::nullopt;
        const Keyword *keyword = findKeyword(name);
        if (starred && (!keyword || keyword->kind != KeywordKind::Destination)) {
            destination = Destination::Skipped;
            return std::nullopt;
        }
        if (!keyword)
            return std::nullopt;
        if (destination == Destination::Alternatives && keyword->action != KeywordAction::Star
            && keyword->action != KeywordAction::ChosenAlternative)
            return std::nullopt;
        switch (keyword->kind) {
        case KeywordKind::Toggle:
            return KeywordUse{*keyword, parameter.value_or(1) != 0 ? 1 : 0};
        case KeywordKind::Value:
            return KeywordUse{*keyword, parameter.value_or(keyword->value)};
        case KeywordKind::Flag:
        case KeywordKind::Destination:
        case KeywordKind::Symbol:
            break;
        }
        return KeywordUse{*keyword, keyword->value};
    }

    /// \* read: the group is skipped unless a known destination follows.
    void starRead() { m_star = true; }
    /// \uN read: the next `characters` characters stand in for it in older readers.
    void fallbackFollows(int characters) { m_fallbackToSkip = characters; }

private:
    bool skipFallbackUnit()
    {
        if (m_fallbackToSkip == 0)
            return false;
        --m_fallbackToSkip;
        return true;
    }

    std::size_t m_groupsSkippedForDepth = 0;
    bool m_star = false;
    int m_fallbackToSkip = 0;
};

} // namespace richtext
