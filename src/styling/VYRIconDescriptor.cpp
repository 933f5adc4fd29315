/*
 * Holds a picture's expected file name, size and pixel format, and compares descriptors field by
 * field.
 */
#include "styling/VYRIconDescriptor.h"

VYRIconDescriptor::VYRIconDescriptor(const QString& filename, int width, int height, int pixelFormat)
    : m_filename(filename)
    , m_width(width)
    , m_height(height)
    , m_pixelFormat(pixelFormat)
{
}

bool VYRIconDescriptor::operator==(const VYRIconDescriptor& other) const
{
    // All four fields must match, so two default descriptors are equal.
    return m_filename == other.m_filename && m_width == other.m_width && m_height == other.m_height &&
           m_pixelFormat == other.m_pixelFormat;
}
