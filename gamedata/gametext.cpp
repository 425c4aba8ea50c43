#include "gametext.h"
#include "globals.h"
#include "texthelper.h"
#include "wizardrydata.h"

#include "resources/chartables.h"

namespace {

CharTable GameLanguageTable()
{
    const CTextHelper* texts = GetTextHelper();
    const CWizardryData* wiz = GetWizData();
    if (!texts || !wiz)
        return {};
    return texts->getCharTable(wiz->m_nLanguage);
}

} // namespace

CharTable LoadCharTable(int resourceId)
{
    return {CharTableResource(resourceId)};
}

QString GameTextToString(QByteArrayView text)
{
    const CharTable table = GameLanguageTable();
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char byte : text) {
        const auto code = uint8_t(byte);
        if (code == 0)
            break;
        if (code < table.count())
            *out++ = QChar(table.characters[code]);
    }
    if (out == result.constData())
        return {}; // nothing shown: a null string, not an empty one
    result.truncate(out - result.constData());
    return result;
}

QByteArray WideToGameBytes(const QString& text)
{
    const CharTable table = GameLanguageTable();
    QByteArray bytes;
    for (const QChar character : text)
        for (int code = 1; code < table.count(); ++code)
            if (table.characters[code] == character.unicode()) {
                bytes += char(code);
                break;
            }
    return bytes;
}

QByteArray StringToGameText(const QString& text)
{
    return WideToGameBytes(text);
}
