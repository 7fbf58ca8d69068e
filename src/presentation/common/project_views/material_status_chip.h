#pragma once

// Where a material request of a project stands, as a small coloured chip that opens a
// sheet to change it:
//
//   auto* chip = new MaterialStatusChip(material, projectId, [ref](QString project, QString material,
//                                                                  ProjectMaterialStatus status) {
//       detach(updateMaterialStatus(ref, project, material, status), "material status");
//   });
//
// Choosing another status starts the update without waiting and closes the sheet; the
// chip shows the new status once the project's material list is reloaded (the screen
// makes a new chip or calls setMaterial). Choosing the current status only closes it.

#include "data/models/crm/project_material.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>

namespace calvora {

class AppLocalizations;

// The colour and icon of each status (needed red, requested orange, ordered blue,
// received teal, installed green) and its text.
QColor materialStatusColor(ProjectMaterialStatus status);
QIcon materialStatusIcon(ProjectMaterialStatus status);
QString materialStatusLabel(const AppLocalizations& texts, ProjectMaterialStatus status);
// The five statuses in their order.
QList<ProjectMaterialStatus> materialStatusOrder();

using MaterialStatusUpdater =
    std::function<void(const QString& projectId, const QString& materialId, ProjectMaterialStatus status)>;

// The sheet's content: the grip, "Material Status", the material's description and one
// row per status, the current one highlighted with a check mark.
class MaterialStatusSheet : public QWidget {
    Q_OBJECT
public:
    MaterialStatusSheet(ProjectMaterial material, QString projectId, MaterialStatusUpdater updater,
                        QWidget* parent = nullptr);

    // What a tap on a row does: update when the status differs, then close.
    void choose(ProjectMaterialStatus status);
    QWidget* rowFor(ProjectMaterialStatus status) const;

signals:
    void closeRequested();

private:
    ProjectMaterial material_;
    QString projectId_;
    MaterialStatusUpdater updater_;
    QList<QWidget*> rows_;
};

class MaterialStatusChip : public QWidget {
    Q_OBJECT
public:
    MaterialStatusChip(ProjectMaterial material, QString projectId, MaterialStatusUpdater updater,
                       QWidget* parent = nullptr);

    void setMaterial(ProjectMaterial material);
    const ProjectMaterial& material() const { return material_; }
    QString label() const;
    // Opens the sheet (a click does this).
    void openSheet();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont labelFont() const;

    ProjectMaterial material_;
    QString projectId_;
    MaterialStatusUpdater updater_;
};

}  // namespace calvora
