/*
 * Replaces the backing file dialogs in tests: each question returns at once with the answer set
 * beforehand, and what the code under test passed in is mostly kept for checking. Set the answers
 * before the action that asks, since nothing here waits. Left untouched, they decline: cancel, no
 * path, no title, no deletion.
 */
#pragma once

#include "BackingLibrary/BackingFileDialogs.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

using Strings = std::vector<std::string>;

// Answers every question as told and records what the user was shown.
class ScriptedDialogs : public BackingFileDialogs {
public:
    void alert(const QString& message) override { alerts.push_back(message.toStdString()); }
    Conflict askConflict(const QString& storedTitle) override
    {
        conflictsAsked.push_back(storedTitle.toStdString());
        return conflictAnswer;
    }
    QStringList chooseImportFiles(Files offered) override
    {
        filesOffered.push_back(offered);
        return importPaths;
    }
    std::optional<QString> chooseExportFile(const QString& name, const QString& extension) override
    {
        // Joined as a file name, so "Blues" and "txt" are kept as "Blues.txt". Only the latest
        // suggestion is held.
        suggested = name + QLatin1Char('.') + extension;
        return exportPath;
    }
    std::optional<QString> chooseExportFolder(int) override { return exportFolder; }
    QString clipboardText() override { return clipboard; }
    ImportChoice chooseImport(bool linkFirst) override
    {
        importOffers.push_back(linkFirst);
        return importAnswer;
    }
    std::optional<QString> askTitle(const QString& title) override
    {
        titlesAsked.push_back(title.toStdString());
        return titleAnswer;
    }
    bool confirmDelete(const QStringList& titles) override
    {
        // One entry for each question, not for each title: deleting A and B together records
        // "A,B".
        deletionsAsked.push_back(titles.join(QLatin1Char(',')).toStdString());
        return deleteAnswer;
    }
    void showImportProgress(int total, std::function<void()> cancel) override
    {
        // The sign marks where an import begins in the shared list: a total of 3 followed by two
        // counts reads -3, 1, 2.
        progress.push_back(-total);
        // Kept so that a test can call it in place of the user's Cancel button. Hiding the
        // progress does not clear it.
        cancelImport = std::move(cancel);
        progressShown = true;
    }
    void setImportProgress(int done) override { progress.push_back(done); }
    void hideImportProgress() override { progressShown = false; }

    Strings alerts;
    Strings conflictsAsked;
    Conflict conflictAnswer = Conflict::cancel;
    QStringList importPaths;
    QString suggested;
    std::optional<QString> exportPath;
    std::optional<QString> exportFolder;
    QString clipboard;
    Strings deletionsAsked;
    bool deleteAnswer = false;
    std::vector<bool> importOffers;
    std::vector<Files> filesOffered;
    ImportChoice importAnswer = ImportChoice::cancel;
    Strings titlesAsked;
    std::optional<QString> titleAnswer;
    // The total as a negative number when shown, then each count read.
    std::vector<int> progress;
    bool progressShown = false;
    std::function<void()> cancelImport;
};

} // namespace qv
