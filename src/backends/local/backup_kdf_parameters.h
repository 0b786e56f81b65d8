#pragma once

#include <QtGlobal>

// Argon2id cost written into new backup files.
struct BackupKdfParameters {
    qint64 memoryKiB = 19456;
    qint64 iterations = 2;
};
