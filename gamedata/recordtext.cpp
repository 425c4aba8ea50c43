/*
 * Turns the fields of game records into the names, labels, dice and number texts that are shown,
 * and compares two records by a field for sorting. For a name, RecordNameField tells where it lies
 * in a record of the kind, NameText decodes it by the field's encoding, and FormatIdLabel joins it
 * with the number. The dice functions that take a record read three fields into a Dice and hand it
 * to their overloads. Records are only read here, and no state is kept between calls.
 */
#include "recordtext.h"
#include "codepage.h"
#include "dice.h"
#include "edition.h"
#include "editionconstants.h"
#include "gametext.h"
#include "globals.h"
#include "littleendian.h"
#include "recordlayouts.h"
#include "texthelper.h"
#include "wizardrydata.h"

#include "platform/format.h"
#include "resources/strings.h"

#include <QByteArrayView>

namespace {

Dice ReadDice(const uint8_t* record, RecordField bonus, RecordField rolls, RecordField sides)
{
    return {ReadField(record, bonus), ReadField(record, rolls), ReadField(record, sides)};
}

// The text of a dice without its range: "2d6", "2d6+3", "2d6-1".
QString DiceText(const Dice& dice)
{
    if (dice.bonus > 0)
        return FormatText(QStringLiteral("%id%i+%i"), dice.rolls, dice.sides, dice.bonus);
    // A negative bonus brings its own minus sign, so this format has none.
    if (dice.bonus < 0)
        return FormatText(QStringLiteral("%id%i%i"), dice.rolls, dice.sides, dice.bonus);
    return FormatText(QStringLiteral("%id%i"), dice.rolls, dice.sides);
}

// A record name through its field: Wizardry 8 ANSI names as stored, the others in their display form.
QString NameText(const uint8_t* name, const RecordField& field)
{
    return field.encoding == TextEncoding::Ansi ? AnsiToString(reinterpret_cast<const char*>(name), field.length)
                                                : GetDisplayName(name, field.length);
}

} // namespace

QString DisplayForm(QString name)
{
    // Slashes go first, so that one next to a "=" already counts as a blank below: "A/=B" becomes
    // "A =B", then "A of B".
    name.replace('/', ' ');
    const qsizetype first = name.indexOf('=');
    if (first < 0)
        return name;
    // A blank is added only where the "=" touches another character, not at the edge of the name
    // or beside a blank. "RING=FIRE" gives "RING of FIRE", and so does "RING= FIRE". The
    // replacement worked out for the first "=" serves for all of them.
    const bool blankBefore = first > 0 && name[first - 1] != ' ';
    const bool blankAfter = first + 1 < name.size() && name[first + 1] != ' ';
    const QString replacement = QString(blankBefore ? " " : "") + "of" + (blankAfter ? " " : "");
    return name.replace('=', replacement);
}

QString GetDisplayName(const uint8_t* name, int maxBytes)
{
    if (!name || maxBytes <= 0)
        return {};
    if (IsW8())
        return ReadWideText(name, maxBytes);
    return DisplayForm(GameTextToString(QByteArrayView(name, maxBytes)));
}

QString FormatIdLabel(int index, const QString& name)
{
    return FormatText(LoadResString(114), name, index);
}

QString GetRecordName(int index, int kind)
{
    return RecordNameField(kind).present() ? ReadRecordName(RecordOf(index, kind), kind) : QString();
}

// A null record gives an empty name, so GetRecordName can pass on the result of RecordOf untested.
QString ReadRecordName(const uint8_t* record, int kind)
{
    const RecordField field = RecordNameField(kind);
    return record && field.present() ? NameText(record + field.offset, field) : QString();
}

QString GetRecordLabel(int index, int kind, const uint8_t* record)
{
    // A name passed in for a kind without a name field is bounded as an item's.
    RecordField field = RecordNameField(kind);
    if (!field.present())
        field = RecordNameField(kRecordItem);
    // The pointer is used without the field's offset: it must point at the name itself, not at the
    // start of the record. The field supplies only length and encoding.
    const QString name = record ? NameText(record, field) : GetRecordName(index, kind);
    // An empty name is caught here because FormatIdLabel formats whatever it is given.
    return name.isEmpty() ? QString() : FormatIdLabel(index, name);
}

QString FormatDiceRange(const uint8_t* record, RecordField bonus, RecordField rolls, RecordField sides)
{
    return FormatDiceRange(ReadDice(record, bonus, rolls, sides));
}

QString FormatDice(const uint8_t* record, RecordField bonus, RecordField rolls, RecordField sides)
{
    return FormatDice(ReadDice(record, bonus, rolls, sides));
}

QString FormatDiceRange(const Dice& dice)
{
    if (dice.bonus == 0 && dice.rolls == 0 && dice.sides == 0)
        return {};
    // The least roll has every die at 1, but dice without sides add nothing. Both ends stop at 0:
    // 2d6-3 would start at -1 and is shown as "2d6-3 (0 to 9)".
    const int least = std::max(0, dice.sides == 0 ? dice.bonus : dice.bonus + dice.rolls);
    const int greatest = std::max(0, dice.bonus + dice.rolls * dice.sides);
    return FormatText(QStringLiteral("%s (%i to %i)"), DiceText(dice), least, greatest);
}

QString FormatDice(const Dice& dice)
{
    if (dice.bonus == 0 && dice.rolls == 0 && dice.sides == 0)
        return {};
    return DiceText(dice);
}

QString FormatAttackEffects(const uint8_t* record, RecordField chances, RecordField strengthField)
{
    QString text;
    const int strength = ReadField(record, strengthField);
    for (int i = 0; i < g_nAttackEffectCount; ++i) {
        const int chance = ReadField(record, chances.at(i));
        if (chance == 0)
            continue;
        const QString name = GetTextHelper()->getWeaponEffectName(i);
        // Every entry ends with a comma and a blank; the last pair is cut off after the loop.
        text += i == 2 && strength != 0 ? FormatText(QStringLiteral("%s %i%% (Str %i), "), name, chance, strength)
                                        : FormatText(QStringLiteral("%s %i%%, "), name, chance);
    }
    // Without any effect lastIndexOf gives -1, which is raised to 0 and leaves the text empty.
    return text.left(std::max<qsizetype>(0, text.lastIndexOf(',')));
}

QString FormatGroupedNumber(int value)
{
    QString text = QString::number(value);
    // Working from the right keeps the positions still to come valid after an insertion: 1234567
    // is split at 4, then at 1. Stopping at 0 avoids a leading blank for 123456.
    for (int at = int(text.size()) - 3; at > 0; at -= 3)
        text.insert(at, ' ');
    return text;
}

QString FormatSignedValue(int value, int flags)
{
    // Negating comes before the sign is chosen, so -5 with kNumberNegate and kNumberShowSign gives
    // "+5".
    if (flags & kNumberNegate)
        value = -value;
    if (value == 0)
        return flags & kNumberShowZero ? QStringLiteral("0") : QString();
    return FormatText(flags & kNumberShowSign ? QStringLiteral("%+i") : QStringLiteral("%i"), value);
}

QString FormatSignedByte(const uint8_t* record, int offset, int flags)
{
    // The byte is taken as signed: 255 shows as -1, where FormatByteValue shows 255.
    return FormatSignedValue(int8_t(record[offset]), flags);
}

// Of the flags only kNumberShowZero has an effect here.
QString FormatByteValue(const uint8_t* record, int offset, int flags)
{
    const int value = record[offset];
    if (value == 0 && !(flags & kNumberShowZero))
        return {};
    return QString::number(value);
}

void AddClamped(int& value, int min, int max, int delta)
{
    // Summed wide, so that no bound near the 32-bit limits wraps around.
    qint64 sum = qint64(value) + delta;
    if (sum < min)
        sum = min;
    if (sum > max)
        sum = max;
    value = int(sum);
}

// The fields come as sides, rolls, bonus, the reverse of the order in the Format functions. All
// share one type, so the compiler does not notice a swap.
int CompareAverageDice(const uint8_t* a, const uint8_t* b, RecordField sides, RecordField rolls, RecordField bonus)
{
    const auto average = [&](const uint8_t* record) {
        const Dice dice = ReadDice(record, bonus, rolls, sides);
        // Dividing by 2.0 keeps the halves: 1d6 averages 3.5 and sorts above a flat 3, while 2d6+1
        // gives 8.
        return dice.rolls * (dice.sides + 1) / 2.0 + dice.bonus;
    };
    const double first = average(a);
    const double second = average(b);
    return first > second ? 1 : first < second ? -1 : 0;
}

int CompareSignedByte(const uint8_t* a, const uint8_t* b, int offset)
{
    // Both bytes widen to int before the subtraction, so the difference, at most 255 either way,
    // cannot wrap.
    return int8_t(a[offset]) - int8_t(b[offset]);
}

int CompareUnsignedByte(const uint8_t* a, const uint8_t* b, int offset)
{
    return a[offset] > b[offset] ? 1 : a[offset] < b[offset] ? -1 : 0;
}

int CompareShort(const uint8_t* a, const uint8_t* b, int offset)
{
    // The cast makes 0xFFFF count as -1, below 0; the subtraction is done in int and cannot
    // overflow.
    return int16_t(ReadU16(a + offset)) - int16_t(ReadU16(b + offset));
}

int CompareInt(const uint8_t* a, const uint8_t* b, int offset)
{
    // The difference in 64 bits keeps its sign where the 32-bit one would wrap.
    const qint64 difference = qint64(int32_t(ReadU32(a + offset))) - int32_t(ReadU32(b + offset));
    return difference > 0 ? 1 : difference < 0 ? -1 : 0;
}
