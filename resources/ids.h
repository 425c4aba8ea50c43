#pragma once

// Resource numbers: dialogs, menus, icons, controls and commands.

enum DialogId : int {
    IDD_ITEM_EDITOR = 102,
    IDD_MAIN_DIALOG = 140,
    IDD_MAP_VIEWER = 142,
    IDD_ABOUT = 145,
    IDD_PIC_BROWSER = 146,
    IDD_SAVE_FILE_VIEWER = 148,
    IDD_CHAR_PROFESSIONS = 149,
    IDD_CHAR_ITEMS = 150,
    IDD_SAVE_WORLD_INFO = 151,
    IDD_CHAR_NPCS = 152,
    IDD_MAP_PICTURE = 153,
    IDD_CELL_ITEMS = 154,
    IDD_DIE_ROLL = 155,
    IDD_MODIFY_NUMBER = 156,
    IDD_ITEM_RESISTANCES = 157,
    IDD_ITEM_ATTACK_MODES = 158,
    IDD_ATTACK_EFFECTS = 161,
    IDD_LOOT_EDITOR = 164,
    IDD_ATTACK_ACTION = 165,
    IDD_MODIFY_NAME = 159,
    IDD_SELECT_IMAGE = 160,
    IDD_SELECT_SPELL = 162,
    IDD_SELECT_OBJECT = 214,
    IDD_TEXTS_EDITOR = 199,
    IDD_EDIT_IMAGE = 204,
    IDD_SETTINGS = 206,
    IDD_MODIFY_TEXT = 227,
    IDD_MODIFY_PHRASE = 247,
    IDD_RESISTANCE_VALUES = 207,
    IDD_ITEM_EDITOR_W8 = 210,
    IDD_MAIN_W8_DIALOG = 216,
    IDD_IMAGE_CHANGER = 220,
    IDD_SLF_MANAGER = 218,
    IDD_STRING_EDITOR_W8 = 221,
    IDD_TEXT_SCRIPT_EDITOR_W8 = 236,
    // The map events.
    IDD_MAP_CELL = 143,
    IDD_MAP_EVENT_MANAGER = 171,
    IDD_EVENT_NO_MONSTERS = 174,
    IDD_SELECT_EVENT_TYPE = 175,
    IDD_MAP_EVENT_IDS = 188,
    IDD_MAP_EVENT_FIELDS = 300, // an event's four parameters as they are stored
};
// Every dialog id above; the template test finds a template for each.
inline constexpr DialogId kDialogIds[] = {
    IDD_ITEM_EDITOR,
    IDD_MAIN_DIALOG,
    IDD_MAP_VIEWER,
    IDD_DIE_ROLL,
    IDD_MODIFY_NUMBER,
    IDD_ITEM_RESISTANCES,
    IDD_MODIFY_NAME,
    IDD_TEXTS_EDITOR,
    IDD_SETTINGS,
    IDD_RESISTANCE_VALUES,
    IDD_ITEM_ATTACK_MODES,
    IDD_ATTACK_EFFECTS,
    IDD_SELECT_IMAGE,
    IDD_SELECT_SPELL,
    IDD_SELECT_OBJECT,
    IDD_ABOUT,
    IDD_MAIN_W8_DIALOG,
    IDD_IMAGE_CHANGER,
    IDD_ITEM_EDITOR_W8,
    IDD_SAVE_FILE_VIEWER,
    IDD_CHAR_PROFESSIONS,
    IDD_CHAR_ITEMS,
    IDD_SAVE_WORLD_INFO,
    IDD_CHAR_NPCS,
    IDD_MAP_PICTURE,
    IDD_CELL_ITEMS,
    IDD_EDIT_IMAGE,
    IDD_PIC_BROWSER,
    IDD_MAP_CELL,
    IDD_MAP_EVENT_MANAGER,
    IDD_SELECT_EVENT_TYPE,
    IDD_MAP_EVENT_IDS,
    IDD_MAP_EVENT_FIELDS,
    IDD_EVENT_NO_MONSTERS,
    IDD_MODIFY_PHRASE,
    IDD_MODIFY_TEXT,
    IDD_SLF_MANAGER,
    IDD_STRING_EDITOR_W8,
    IDD_TEXT_SCRIPT_EDITOR_W8,
    IDD_LOOT_EDITOR,
    IDD_ATTACK_ACTION,
};

enum MenuId : int {
    IDR_MAIN_MENU = 148,
    IDR_MAIN_W8_MENU = 149,
    IDR_IMAGE_MENU = 146,
    IDR_MAP_VIEWER_MENU = 147,
    // The context menus of the lists.
    IDR_ITEM_ENTRY_MENU = 150,
    IDR_MONSTER_GENERATOR_MENU = 151,
    IDR_GROUP_MEMBER_MENU = 152,
    IDR_TREASURE_LOOT_MENU = 153,
    IDR_MONSTER_GROUP_MENU = 154,
    IDR_MONSTER_ENTRY_MENU = 155,
    IDR_PHRASE_MENU = 160,
    IDR_CONDITION_MENU = 161,
    IDR_POSITION_POINT_MENU = 163,
    // The menu bar of the Wizardry 8 text script editor.
    IDR_TEXT_SCRIPT_MENU = 156,
    ID_SCRIPT_SAVE = 32831,
    ID_SCRIPT_SAVE_AS = 32848,
};

enum BitmapId : int {
    IDB_SCHOOL_ICONS = 151,
    IDB_EVENT_ID_STATES = 248,
    IDB_SPEAKER = 250,
    IDB_MONSTER_GLYPHS_BANE = 255, // 50 16 x 16 monster glyphs
    IDB_MONSTER_GLYPHS = 256,      // 54 on Wizardry VII
    IDB_W8_RECORD_IMAGES = 0x101,
    IDB_BUTTON_IMAGES = 0x102,
};

enum IconId : int {
    IDI_MAINFRAME = 128,
    IDI_ITEM_EDITOR = 139,
    IDI_PIC_BROWSER = 141,
    IDI_SAVE_FILE_VIEWER = 142,
    IDI_MAP_CELL = 145,
    IDI_TEXTS_EDITOR = 146,
    IDI_LOOT_EDITOR = 147,
    IDI_SCRIPT = 148,
    IDI_EDIT_IMAGE = 151,
};

// Controls of the main window.
enum MainControlId : int {
    IDC_BUTTON_ITEM_LIST = 1097,
    IDC_BUTTON_MAP_EDITOR = 1098,
    IDC_BUTTON_MONSTER_LIST = 1099,
    IDC_BUTTON_ITEM_EDITOR = 1167,
    IDC_BUTTON_MONSTER_EDITOR = 1168,
    IDC_BUTTON_SAVE = 1169,
    IDC_BUTTON_LOOT_EDITOR = 1170,
    IDC_BUTTON_TEXT_EDITOR = 1171,
    IDC_BUTTON_INCIDENT_EDITOR = 1172,
    IDC_MAIN_PICTURE = 1174,
    IDC_BUTTON_ABOUT = 1222,
    IDC_BUTTON_PIC_EDITOR = 1242,
    IDC_BUTTON_SAVE_FILES = 1247,
};

// Controls of the Wizardry 8 main window that the other one lacks; the
// editors and lists it shares with that one keep their ids.
enum MainW8ControlId : int {
    IDC_BUTTON_STRING_EDITOR = 1172,
    IDC_BUTTON_LOCATION_EDITOR = 1171,
    IDC_BUTTON_SPELL_EDITOR = 1173,
    IDC_BUTTON_NPC_EDITOR = 1868,
    IDC_BUTTON_IMAGE_CHANGER = 1908,
    IDC_LEVEL_PICTURE = 1933,
};

// Controls of the about box.
enum AboutControlId : int {
    IDC_ABOUT_PICTURE = 1240,
    IDC_ABOUT_TEXT = 1883,
    IDC_ABOUT_ICON = 1884,
};

// Controls of the image changer.
enum ImageChangerControlId : int {
    IDC_BUTTON_OPEN_BITMAP = 1222,
    IDC_EDIT_BLUE_SHIFT = 1147,
    IDC_EDIT_GREEN_SHIFT = 1148,
    IDC_EDIT_RED_SHIFT = 1149,
    IDC_CHANGED_PICTURE = 1907,
    IDC_SLIDER_RED = 1909,
    IDC_SLIDER_GREEN = 1910,
    IDC_SLIDER_BLUE = 1911,
};

// Controls of the settings dialog.
enum SettingsControlId : int {
    IDC_EDIT_WIZPATH = 1147,
    IDC_BUTTON_BROWSE = 1222,
    IDC_COMBO_LANGUAGE = 1770,
    IDC_EDIT_FONT = 1785,
    IDC_BUTTON_CHANGE_FONT = 1786,
};

// Menu commands of the main windows.
enum MainCommandId : int {
    ID_FIX_SLAYING_WEAPONS = 32775,
    ID_ITEM_EDITOR = 32776,
    ID_MONSTER_EDITOR = 32777,
    ID_MAP_EDITOR = 32778,
    ID_LOOT_EDITOR = 32779,
    ID_TEXT_EDITOR = 32780,
    ID_ABOUT = 32781,
    ID_SAVE_FILES_VIEWER = 32782,
    ID_PICTURES_VIEWER = 32783,
    ID_ITEM_LIST = 32784,
    ID_FIX_MONSTERS_SLAYING = 32785,
    ID_INCIDENTS_EDITOR = 32786,
    ID_EDIT_ITEM_ICONS = 32787,
    ID_EDIT_PORTRAITS = 32788,
    ID_PIC_FILES_EDITOR = 32789,
    ID_GAME_INFORMATION = 32790,
    ID_SETTINGS = 32791,
    ID_EDIT_MESSAGE_FONT = 32792,
    ID_EDIT_TEXT_FONT = 32793,
    ID_EDIT_TRAP_IMAGES = 32794,
    ID_EDIT_SPELL_NUMBERS = 32795,
    ID_EDIT_STATE_IMAGES = 32796,
    ID_EDIT_HAND_ICONS = 32797,
    ID_EDIT_PORTRAIT_1 = 32799,
    ID_EDIT_PORTRAIT_2 = 32800,
    ID_EDIT_PORTRAIT_3 = 32801,
    ID_EDIT_TITLE_SCREEN_EGA = 32802,
    ID_EDIT_GRAVEYARD_SCREEN = 32803,
    ID_EDIT_GAME_SCREEN = 32804,
    ID_EDIT_MAIN_SCREEN = 32805,
    ID_EDIT_TITLE_SCREEN_1 = 32806,
    ID_EDIT_TITLE_SCREEN_2 = 32807,
    ID_EDIT_VIDEO_SCREEN_1 = 32808,
    ID_EDIT_VIDEO_SCREEN_5 = 32812,
    ID_EDIT_STAR_SCREEN = 32813,
    ID_EDIT_CHARACTER_SCREEN = 32814,
    ID_EDIT_MISC_ICONS_1 = 32815,
    ID_EDIT_MISC_ICONS_2 = 32816,
    ID_PATCH_ATTRIBUTE_BONUS = 32818,
    ID_MONSTER_LIST = 32819,
    // Wizardry 8.
    ID_RUMMAGE_SLF = 32820,
    ID_ENCOUNTER_TABLE_EDITOR = 32833,
    ID_MISSILE_EDITOR = 32834,
    ID_FACT_EDITOR = 32843,
    ID_NPC_EDITOR = 32844,
    ID_LOCATION_EDITOR = 32845,
    ID_SPELL_EDITOR = 32846,
    ID_FIX_MONSTER_IDS = 32847,
};

// Controls of the Texts Editor.
enum TextsEditorControlId : int {
    IDC_TEXTS_FIND = 1004,
    IDC_TEXTS_FIND_NEXT = 1031,
    IDC_TEXTS_FIND_PREV = 1032,
    IDC_TEXTS_SEARCH = 1147,
    IDC_TEXTS_DISPLAY = 1148,
    IDC_TEXTS_EDIT = 1149,
    IDC_TEXTS_PICTURE = 1154,
    IDC_TEXTS_APPLY = 1222,
    IDC_TEXTS_DISCARD = 1224,
    IDC_TEXTS_GROUP = 1317,
    IDC_TEXTS_APPLY_SYMBOLS = 1625,
    IDC_TEXTS_SHOW_SYMBOLS = 1626,
    IDC_TEXTS_SEPARATORS = 1627,
    IDC_TEXTS_SEPARATOR_SAMPLE = 1628,
    IDC_TEXTS_ESCAPE_SAMPLE = 1629,
    IDC_TEXTS_ESCAPES = 1630,
    IDC_TEXTS_RELATION = 1631,
    IDC_TEXTS_PATCH = 1741,
    IDC_TEXTS_CASE_SENSITIVE = 1797,
};

// Controls of the Modify number dialog.
enum ModifyNumberControlId : int {
    IDC_EDIT_NUMBER = 1219,
};

// Controls of the Modify name dialog.
// Controls of the pickers; "&None" is button 3 in both that offer it.
enum PickerControlId : int {
    IDC_SELECT_NONE = 3,
    IDC_SELECT_IMAGE_LIST = 1324,
    IDC_SELECT_SPELL_TREE = 1352,
    IDC_SELECT_SPELL_LEVEL = 1154,
    IDC_SELECT_SPELL_LEVEL_SPIN = 1353,
    IDC_SELECT_SPELL_LEVEL_LABEL = 1354,
    IDC_SELECT_OBJECT_LIST = 1445,
};

enum ModifyNameControlId : int {
    IDC_EDIT_NAME = 1322,
    IDC_NAME_SYMBOLS = 1788,
};

// Controls of the Modify phrase and Modify text dialogs.
enum ModifyPhraseControlId : int {
    IDC_EDIT_PHRASE = 2014,
    IDC_EDIT_TEXT = 1148,
};

// Controls of the item resistance dialogs: the pair of Wizardry VII, and the
// rows of Wizardry VI and 8 (row i: label, edit and up-down of the first + i).
enum ItemResistancesControlId : int {
    IDC_RESISTANCE_EDIT_1 = 1147,
    IDC_RESISTANCE_EDIT_2 = 1148,
    IDC_RESISTANCE_COMBO_1 = 1315,
    IDC_RESISTANCE_COMBO_2 = 1316,
    IDC_RESISTANCE_SPIN_1 = 1317,
    IDC_RESISTANCE_SPIN_2 = 1318,
    IDC_RESISTANCE_LABEL_1 = 1829,
};
inline constexpr int kResistanceRows = 13;

// Controls of the Modify attack effects dialog: beside the 16 rows (label,
// edit, up-down, picture) the strength of effect 2 and what effect 5 drains.
enum AttackEffectsControlId : int {
    IDC_EFFECT_STRENGTH = 1349,
    IDC_EFFECT_SPIN_STRENGTH = 1350,
    IDC_EFFECT_DRAIN = 1351,
    IDC_EFFECT_ICON_1 = 2057,
};
inline constexpr int kEffectRows = 16;
inline constexpr int kEffectLabelIds[kEffectRows] = {1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332,
                                                     1352, 1355, 1358, 1361, 1364, 1367, 1370, 1373};
inline constexpr int kEffectEditIds[kEffectRows] = {1334, 1335, 1337, 1339, 1341, 1343, 1345, 1347,
                                                    1353, 1356, 1359, 1362, 1365, 1368, 1371, 1374};
inline constexpr int kEffectSpinIds[kEffectRows] = {1333, 1336, 1338, 1340, 1342, 1344, 1346, 1348,
                                                    1354, 1357, 1360, 1363, 1366, 1369, 1372, 1375};

// Controls of the Modify item attack modes dialog.
enum ItemAttackModesControlId : int {
    IDC_ATTACK_MODE_LIST = 1319,
    IDC_ATTACK_MODE_TEXT = 1320,
};

// Controls of the Modify attack action dialog.
enum AttackActionControlId : int {
    IDC_BASE_ACTION = 1445,
    IDC_MASKED_ACTION = 1446,
    IDC_ATTACK_EXAMPLE = 1478,
    IDC_DAMAGE_NOTES = 1479,
    IDC_ATTACK_WEAPON = 1480,
};

// Controls of the Modify die roll dialog.
enum DieRollControlId : int {
    IDC_EDIT_ROLLS = 1147,
    IDC_EDIT_DICE = 1148,
    IDC_EDIT_MODIFIER = 1149,
    IDC_SPIN_ROLLS = 1305,
    IDC_SPIN_DICE = 1306,
    IDC_SPIN_MODIFIER = 1307,
    IDC_EDIT_DIE_RESULT = 1308,
};

// Controls and commands of the Map Editor.
enum MapViewerControlId : int {
    IDC_BUTTON_FILTER = 1177,
    IDC_MAP_VIEW = 1182,
    IDC_COMBO_MAP = 1183,
    IDC_EDIT_CELL = 1184,
    IDC_CHECK_BATTLE_MASK = 1219,
    IDC_CHECK_SMALL_MAP = 1220,
    IDC_CHECK_TELEPORTER_NUMBERS = 1221,
    IDC_BUTTON_MAP_APPLY = 1222,
    IDC_BUTTON_MAP_DISCARD = 1224,
    IDC_LIST_LEGEND = 1445,
    IDC_LIST_MONSTERS = 1851,
    IDC_LIST_MORE_MONSTERS = 1852,
};
enum MapViewerCommandId : int {
    ID_MANAGE_QUADRANTS = 32772,
    ID_MANAGE_TERRAIN = 32773,
    ID_MANAGE_EVENTS = 32774,
};

// Controls the map event dialogs share, and those of the windows that list events.
enum MapEventControlId : int {
    IDC_EVENT_QUADRANT = 1147,
    IDC_EVENT_X = 1148,
    IDC_EVENT_Y = 1149,
    IDC_EVENT_TEXT_PREVIEW = 1154,
    IDC_EVENT_TEXT_PREVIEW_2 = 1155,
    IDC_EVENT_TEXT = 1317,
    IDC_EVENT_TEXT_2 = 1318,
    IDC_EVENT_SPIN_QUADRANT = 1539,
    IDC_EVENT_SPIN_X = 1540,
    IDC_EVENT_SPIN_Y = 1541,
    IDC_EVENT_ID = 1545,
    IDC_EVENT_LIST_1 = 1546,
    IDC_EVENT_LIST_2 = 1547,
    IDC_EVENT_LIST_3 = 1587,
    IDC_EVENT_LIST_4 = 1588,
    IDC_EVENT_LIST_5 = 1599,
    IDC_EVENT_LIST_6 = 1600,
    IDC_EVENT_LIST_7 = 1601,
    IDC_EVENT_NORTH = 1551,
    IDC_EVENT_EAST = 1552,
    IDC_EVENT_SOUTH = 1553,
    IDC_EVENT_WEST = 1554,
    IDC_EVENT_ITEM = 1558,
    IDC_EVENT_PICK_ITEM = 1559,
    IDC_EVENT_FLAG_1 = 1566, // to IDC_EVENT_FLAG_1 + 9, "flag&1" to "flag1&0"
    IDC_EVENT_DEACTIVATE_ME = 1578,
    IDC_EVENT_DIRECTION_AWARE = 1580,
    IDC_EVENT_TREE = 1610,
    // The parameters dialog.
    IDC_EVENT_PARAM_1 = 2201, // to IDC_EVENT_PARAM_1 + 3, each with its hexadecimal form at + 4
    IDC_EVENT_PARAM_HEX_1 = 2205,
    IDC_EVENT_FIELDS_CELL = 2209,
    IDC_EVENT_FIELDS_KIND = 2210,
    IDC_EVENT_FIELDS_TEXT = 2211,
    // The Map Cell Properties dialog.
    IDC_MAP_CELL_PICTURE = 1210,
    IDC_MAP_CELL_PLACE = 1611,
    // The event manager.
    IDC_MANAGER_UP = 1180,
    IDC_MANAGER_DOWN = 1181,
    IDC_MANAGER_VIEW = 1182,
    IDC_MANAGER_DELETE = 1183,
    IDC_MANAGER_NEW = 1184,
    IDC_MANAGER_MODIFY = 1185,
    IDC_MANAGER_EVENT_IDS = 1222,
    IDC_MANAGER_FILTER = 1445,
    IDC_MANAGER_CELL_LABEL = 1535,
    IDC_MANAGER_CELL = 1536,
    IDC_MANAGER_COUNT_LABEL = 1537,
    IDC_MANAGER_EVENT_COUNT = 1538,
    IDC_MANAGER_FILTER_LABEL = 1585,
    // Select Event Type and Map Event IDs.
    IDC_EVENT_TYPE_LIST = 1445,
    IDC_EVENT_IDS_EVENTS = 1447,
    IDC_EVENT_IDS_LIST = 1584,
};

// Commands of the image viewer's picture menu.
enum ImageMenuCommandId : int {
    ID_SAVE_IMAGE_BMP = 32771,
    ID_COPY_IMAGE = 32817,
};

// Commands of the lists' context menus.
enum ListMenuCommandId : int {
    ID_LIST_MODIFY = 32827,
    ID_LIST_ADD = 32828,
    ID_LIST_DELETE = 32829,
};
