#pragma once

#include <QByteArrayView>
#include <QString>

namespace codepage {

/// IBM code page 437, the character set of the DOS screen, in which old recipe programs wrote
/// their text files: accented letters from 0x80, box drawing from 0xB0, Greek and mathematical
/// signs from 0xE0. Only read: nothing here writes for DOS any more.
namespace Cp437 {

/// Every byte has a character. The bytes under 0x80 are ASCII, control characters included:
/// in a text file they are line ends and tabs, not the screen's smileys and arrows.
QString decode(QByteArrayView bytes);

/// The character of one byte, for the code that weighs which code page a file is in.
QChar character(char byte);

} // namespace Cp437

} // namespace codepage
