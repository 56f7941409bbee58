#ifndef DOCUMENTSECTIONTEXTBLOCK_H
#define DOCUMENTSECTIONTEXTBLOCK_H

#include <TarnelFramework/document/library/documentsectionblock.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Block that shows, and lets the user edit, the text of a single-text section.
 */
class TARNELFRAMEWORK_EXPORT DocumentSectionTextBlock : public DocumentSectionBlock
{
    Q_OBJECT

public:
    explicit DocumentSectionTextBlock(QObject* parent = nullptr);
    ~DocumentSectionTextBlock() override;
};

#endif // DOCUMENTSECTIONTEXTBLOCK_H
