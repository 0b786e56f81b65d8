#pragma once

// Whether a record form saves what it edits, or hands it back as a draft
// that its caller saves together with something else.
enum class FormSaveMode { draft, persist };
