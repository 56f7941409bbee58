#ifndef DOCUMENTSECTIONEMPTYBLOCK_H
#define DOCUMENTSECTIONEMPTYBLOCK_H

#include <TarnelFramework/document/library/documentsectionblock.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Placeholder block that stands for a section itself (its header and, when
 * the section is empty, the place where a click starts an edit).
 */
class TARNELFRAMEWORK_EXPORT DocumentSectionEmptyBlock : public DocumentSectionBlock
{
    Q_OBJECT

public:
    explicit DocumentSectionEmptyBlock(QObject* parent = nullptr);
    ~DocumentSectionEmptyBlock() override;
};

#endif // DOCUMENTSECTIONEMPTYBLOCK_H
