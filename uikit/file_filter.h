#pragma once
// File type filters are written "description|pattern|description|pattern||"
// (several patterns of one entry separated by ';'); Qt's file dialog wants
// "description (pattern pattern);;...". The program's descriptions name
// their patterns, so the chooser hides the part in parentheses that Qt reads.
#include <QString>

namespace uikit {

QString QtFileFilter(const QString& pipeFilter);

}  // namespace uikit
