/*
 * Inserts a combo box entry at its sorted place or at the end.
 */
#include "combobox.h"

#include <QComboBox>

int AddComboString(QComboBox* combo, const QString& text, const QVariant& itemData)
{
    int index = combo->count();
    if (combo->insertPolicy() == QComboBox::InsertAlphabetically) {
        // Passing equal entries puts "b" into a, B, c at index 2.
        index = 0;
        while (index < combo->count() && QString::compare(combo->itemText(index), text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    combo->insertItem(index, text, itemData);
    return index;
}
