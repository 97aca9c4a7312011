#pragma once
// File type filters are written "description|pattern|description|pattern||"
// (several patterns of one entry separated by ';'); Qt's file dialog wants
// "description (pattern pattern);;...".
#include <QString>

namespace uikit {

QString QtFileFilter(const QString& pipeFilter);

}  // namespace uikit
