#pragma once

#include "core/UIIHistory.h"

#include <QMap>
#include <QStringList>

// The persistent user settings: interface language and the style-folder histories.
// Written only when they change (addHistory, the language dialog); never at exit.
class VYRSettings : public UIIHistory
{
public:
    enum Language { LocaleLanguage = 0, English = 1, German = 2 };

    static const char* const Organisation;
    static const char* const Application;
    static constexpr int MaximumHistory = 20;

    VYRSettings();
    ~VYRSettings() override = default;

    QStringList getHistory(const QString& key) override;
    void addHistory(const QString& key, const QString& text) override;
    // The store keeps a fixed number of texts per key.
    void setHistoryLimit(const QString& key, int limit) override;
    bool isHistoryPersistent(const QString& key) override;

    void load();
    void save();

    int getLanguage() const { return m_language; }
    // Only stores the number; the caller saves.
    void setLanguage(int language) { m_language = language; }

private:
    int m_language = LocaleLanguage;
    QMap<QString, QStringList> m_histories;
};
