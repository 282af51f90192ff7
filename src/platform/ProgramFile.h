#pragma once

class QFileInfo;

// Whether the system lets the file be started as a program. Windows decides by the file's
// contents and refuses none here; elsewhere the file needs the permission to execute it.
bool MayStartAsProgram(const QFileInfo &file);
