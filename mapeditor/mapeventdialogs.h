#pragma once

class CMapData;
class QWidget;

// Runs the dialog of event i of the level modally, editable or view-only, and
// sets result to what it ended with (IDCANCEL when it did not run). A type
// without a dialog of its own shows the event's stored parameters; an event of
// a kind no type knows is only shown, never changed. False when no dialog ran.
bool CreateEventDialog(QWidget* parent, CMapData& level, int i, bool editable, int* result);

// The template of the dialog an event of the type opens in, in the loaded edition.
int GetEventDialogId(int type);
