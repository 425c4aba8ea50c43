#pragma once

#include <QVariant>

class QComboBox;

// Adds an entry as a Windows combo box does: a box that sorts its entries (the
// dialog templates' CS_SORT, which sets the alphabetical insert policy) puts
// it at its place without regard to case, after equal entries; any other box
// puts it last. Returns the entry's index.
int AddComboString(QComboBox* combo, const QString& text, const QVariant& itemData = {});
