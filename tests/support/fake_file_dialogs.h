#pragma once

#include "backends/local/file_dialogs.h"
#include "core/async.h"

// Answers every dialog with the next prepared answer and keeps the requests it was given.
class FakeFileDialogs final : public FileDialogs {
public:
    std::optional<QString> answer;
    QList<SaveFileRequest> saveRequests;
    QList<OpenFileRequest> openRequests;

    QFuture<std::optional<QString>> saveFile(const SaveFileRequest& request) override
    {
        saveRequests.append(request);
        return readyFuture(answer);
    }
    QFuture<std::optional<QString>> openFile(const OpenFileRequest& request) override
    {
        openRequests.append(request);
        return readyFuture(answer);
    }
};
