/*
 * Stores the text twice so that what() can return bytes that stay valid for the exception's life.
 */
#include "core/StreamableUnexpectedContentsException.h"

StreamableUnexpectedContentsException::StreamableUnexpectedContentsException(const QString& text)
    : m_text(text)
    , m_what(text.toStdString())
{
}
