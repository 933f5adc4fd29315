#pragma once

// Keys of the document's own property set. The document keeps its programs and stylings in
// members of their own; no key is in use yet.
class VYRDocumentTraits
{
public:
    enum Key : int {};
};
