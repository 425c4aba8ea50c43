#pragma once

#include <QString>

// Names the user gives to records, kept in the program's folder, and the
// shared image lists.
class CUserHelper {
public:
    CUserHelper() = default;
    ~CUserHelper();
    CUserHelper(const CUserHelper&) = delete;
    CUserHelper& operator=(const CUserHelper&) = delete;

    void Initialize(const QString& programFolder);

private:
    QString m_strProgramFolder;
};
