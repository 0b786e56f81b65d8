// The readers of "workspace.json" and "backup-info.json" on arbitrary bytes.
#include "backends/local/backup_info.h"
#include "backends/local/workspace_files.h"
#include "backends/local/workspace_json.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // FormatError is the accepted answer to malformed input; any other exception escapes and fails
    // the run.
    try {
        (void)workspaceDatabasePath(input);
    } catch (const FormatError&) {
    }
    // Input without a usable time gives no value, but a returned time must be valid.
    if (const auto time = parseLastBackupAt(input)) {
        if (!time->isValid()) {
            std::abort();
        }
    }
    return 0;
}
