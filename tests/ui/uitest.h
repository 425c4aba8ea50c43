#pragma once

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "gamedata/wndmgr.h"
#include "platform/dialog.h"
#include "platform/winconst.h"
#include "resources/ids.h"
#include "sandbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <memory>

// Picks entry index of the combo as the user does, with the keyboard.
inline void ChooseComboEntry(QComboBox* combo, int index)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

// Answers the next Modify number dialog: notes the number it offers, types the
// text over it and presses OK.
inline void AnswerModifyNumber(ScriptedSeam& seam, const QString& text, QString* offered = nullptr)
{
    seam.answerModal(IDD_MODIFY_NUMBER, [text, offered](QDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        auto* edit = dialog.item<QLineEdit>(IDC_EDIT_NUMBER);
        if (offered)
            *offered = edit->text();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        dialog.sendCommand(IDOK);
        return shown.result();
    });
}

// A sandbox with the shared objects that dialogs reach: the game data (its
// profile key and dialog font), the window list and the user helper's pictures.
class UiTest : public SandboxTest {
protected:
    UiTest()
    {
        g_pWizData = &wiz;
        g_pWndMgr = &windows;
        g_pUserHelper = &user;
        user.Initialize(path("program/"));
    }
    ~UiTest() override
    {
        g_pWizData = nullptr;
        g_pWndMgr = nullptr;
        g_pUserHelper = nullptr;
    }

    // The edition's constants and record layouts, without a game folder.
    void useEdition(ConstantSet set)
    {
        wiz.m_bBane = set == ConstantSet::Bane;
        wiz.m_bW8 = set == ConstantSet::W8;
        SetEditionConstants(set);
        InitializeItemLayout();
        InitializeMonsterLayout();
    }

    CWizardryData wiz;
    CWndMgr windows;
    CUserHelper user;
};

// A game of the folder started as the program starts it, with its names.
class LoadedGameTest : public UiTest {
protected:
    LoadedGameTest() { g_pTextHelper = &texts; }
    ~LoadedGameTest() override
    {
        g_pTextHelper = nullptr;
        g_pWizData = nullptr;
    }

    void start(const QString& folder)
    {
        g_pWizData = nullptr;
        data.reset(); // a game data object that is done writes its settings: that goes first
        {
            QSettings file(path("config/quillmere/registry.ini"), QSettings::IniFormat);
            file.setValue("SOFTWARE/*Vellumark* (default)/wizpath", folder);
            file.setValue("SOFTWARE/*Vellumark* (default)/wizlang", 0);
        }
        data = std::make_unique<CWizardryData>();
        g_pWizData = data.get();
        data->Initialize();
        ASSERT_TRUE(data->m_bInitialized);
        texts.LoadStringArrays();
        user.Initialize(path("program/"));
    }

    std::unique_ptr<CWizardryData> data;
    CTextHelper texts;
};
