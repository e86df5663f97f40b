// View > Measure (M): while on, a click takes a surface point instead of
// selecting; two give the distance between them, in units and squares,
// drawn as a line that stays until the next measurement or until measuring
// is turned off (M again, or Esc).
#pragma once

#include "level_view/level_tool.h"
#include "level_view/measurement.h"

namespace level_view {

class MeasureTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    bool Key(int key, bool inView) override;
    bool Click(int x, int y) override;
    void AddOverlay(std::vector<OutlineGroup>& groups) const override;
    void AddStatus(std::vector<std::string>& parts) const override;
    void LevelShown() override { measurement_ = Measurement{}; }

    void SetMeasuring(bool on);
    bool Measuring() const { return measuring_; }
    const Measurement& Measured() const { return measurement_; }

private:
    bool measuring_ = false;
    Measurement measurement_;  // in the level shown
};

}  // namespace level_view
