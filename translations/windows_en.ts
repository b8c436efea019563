<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AccuracyControls</name>
    <message>
        <source>凡例 計算値 厳密解</source>
        <translation>Legend: computed, exact solution</translation>
    </message>
    <message>
        <source>計算値</source>
        <translation>Computed</translation>
    </message>
    <message>
        <source>厳密解</source>
        <translation>Exact solution</translation>
    </message>
    <message>
        <source>厳密解の表示(&amp;E)</source>
        <translation>Show &amp;exact solution</translation>
    </message>
    <message>
        <source>厳密解との差</source>
        <translation>Difference from the exact solution</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>コピー(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>プログラムの終了</source>
        <translation>Exit program</translation>
    </message>
    <message>
        <source>終了しますか？</source>
        <translation>Exit the program?</translation>
    </message>
</context>
<context>
    <name>GroundRecordPlot</name>
    <message>
        <source>記録の波形</source>
        <translation>Recorded waveform</translation>
    </message>
    <message>
        <source>最大 %1 cm/s² (%2 秒)</source>
        <translation>Peak %1 cm/s² (at %2 s)</translation>
    </message>
    <message>
        <source>0 秒 … %1 秒</source>
        <translation>0 s … %1 s</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>応答スペクトル(&amp;R)…</source>
        <translation>&amp;Response spectrum…</translation>
    </message>
    <message>
        <source>前回の結果を重ねる(&amp;P)</source>
        <translation>Overlay &amp;previous runs</translation>
    </message>
</context>
<context>
    <name>duosway::MainWindow</name>
    <message>
        <source>２質点系振動解析プログラム(加速度法)</source>
        <translation>Two-mass vibration analysis (acceleration method)</translation>
    </message>
    <message>
        <source>解析終了しました。</source>
        <translation>The analysis is finished.</translation>
    </message>
    <message>
        <source>解析終了</source>
        <translation>Analysis finished</translation>
    </message>
    <message>
        <source>地震波ファイル選択</source>
        <translation>Choose earthquake record file</translation>
    </message>
    <message>
        <source>終了しますか？</source>
        <translation>Stop the animation?</translation>
    </message>
    <message>
        <source>強制終了</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>保存先未選択</source>
        <translation>No save destination</translation>
    </message>
    <message>
        <source>保存先が選択されていません。</source>
        <translation>No save destination has been chosen.</translation>
    </message>
    <message>
        <source>初期設定</source>
        <translation>Building</translation>
    </message>
    <message>
        <source>一層目</source>
        <translation>1st story</translation>
    </message>
    <message>
        <source>二層目</source>
        <translation>2nd story</translation>
    </message>
    <message>
        <source>剛性K(kN/cm)：</source>
        <translation>Stiffness K (kN/cm):</translation>
    </message>
    <message>
        <source>質量(kg)：</source>
        <translation>Mass (kg):</translation>
    </message>
    <message>
        <source>1次モード減衰定数(%)：</source>
        <translation>1st-mode damping ratio (%):</translation>
    </message>
    <message>
        <source>2次モード減衰定数(%)：</source>
        <translation>2nd-mode damping ratio (%):</translation>
    </message>
    <message>
        <source>時間設定</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>分割時間(s)：</source>
        <translation>Time step (s):</translation>
    </message>
    <message>
        <source>解析時間(s)：</source>
        <translation>Duration (s):</translation>
    </message>
    <message>
        <source>外力選択</source>
        <translation>External action</translation>
    </message>
    <message>
        <source>初期変位(cm)</source>
        <translation>Initial displacement (cm)</translation>
    </message>
    <message>
        <source>初期速度(cm/s)</source>
        <translation>Initial velocity (cm/s)</translation>
    </message>
    <message>
        <source>定常波(加速度)</source>
        <translation>Steady-state ground acceleration</translation>
    </message>
    <message>
        <source>定常波(変位)</source>
        <translation>Steady-state ground displacement</translation>
    </message>
    <message>
        <source>地震波</source>
        <translation>Earthquake record</translation>
    </message>
    <message>
        <source>１層目の初期変位</source>
        <translation>1st story displacement</translation>
    </message>
    <message>
        <source>２層目の初期変位</source>
        <translation>2nd story displacement</translation>
    </message>
    <message>
        <source>１層目の初期速度</source>
        <translation>1st story velocity</translation>
    </message>
    <message>
        <source>２層目の初期速度</source>
        <translation>2nd story velocity</translation>
    </message>
    <message>
        <source>定常波周期(s)：</source>
        <translation>Period (s):</translation>
    </message>
    <message>
        <source>定常波最大値(cm/s2)：</source>
        <translation>Amplitude (cm/s2):</translation>
    </message>
    <message>
        <source>定常波最大値(cm)：</source>
        <translation>Amplitude (cm):</translation>
    </message>
    <message>
        <source>固有周期の表示</source>
        <translation>Natural periods</translation>
    </message>
    <message>
        <source>地震波選択(&amp;W)</source>
        <translation>Choose &amp;wave record</translation>
    </message>
    <message>
        <source>解析開始(&amp;A)</source>
        <translation>Run &amp;analysis</translation>
    </message>
    <message>
        <source>保存先選択(&amp;C)</source>
        <translation>&amp;Choose save destination</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>動画表示</source>
        <translation>Animate</translation>
    </message>
    <message>
        <source>一次固有周期(s)</source>
        <translation>1st natural period (s)</translation>
    </message>
    <message>
        <source>二次固有周期(s)</source>
        <translation>2nd natural period (s)</translation>
    </message>
    <message>
        <source>一次固有周期(s)：</source>
        <translation>1st natural period (s):</translation>
    </message>
    <message>
        <source>二次固有周期(s)：</source>
        <translation>2nd natural period (s):</translation>
    </message>
    <message>
        <source>剛性K(kN/cm) 一層目</source>
        <translation>Stiffness K (kN/cm) 1st story</translation>
    </message>
    <message>
        <source>剛性K(kN/cm) 二層目</source>
        <translation>Stiffness K (kN/cm) 2nd story</translation>
    </message>
    <message>
        <source>質量(kg) 一層目</source>
        <translation>Mass (kg) 1st story</translation>
    </message>
    <message>
        <source>質量(kg) 二層目</source>
        <translation>Mass (kg) 2nd story</translation>
    </message>
    <message>
        <source>1次モード減衰定数(%)</source>
        <translation>1st-mode damping ratio (%)</translation>
    </message>
    <message>
        <source>2次モード減衰定数(%)</source>
        <translation>2nd-mode damping ratio (%)</translation>
    </message>
    <message>
        <source>分割時間(s)</source>
        <translation>Time step (s)</translation>
    </message>
    <message>
        <source>解析時間(s)</source>
        <translation>Duration (s)</translation>
    </message>
    <message>
        <source>定常波(加速度) 定常波周期(s)</source>
        <translation>Steady-state ground acceleration period (s)</translation>
    </message>
    <message>
        <source>定常波(加速度) 定常波最大値(cm/s2)</source>
        <translation>Steady-state ground acceleration amplitude (cm/s2)</translation>
    </message>
    <message>
        <source>定常波(変位) 定常波周期(s)</source>
        <translation>Steady-state ground displacement period (s)</translation>
    </message>
    <message>
        <source>定常波(変位) 定常波最大値(cm)</source>
        <translation>Steady-state ground displacement amplitude (cm)</translation>
    </message>
</context>
<context>
    <name>duosway::PictureWindow</name>
    <message>
        <source>動画表示</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>入力加速度(cm/s2)</source>
        <translation>Input acceleration (cm/s2)</translation>
    </message>
    <message>
        <source>応答加速度(cm/s2)</source>
        <translation>Response acceleration (cm/s2)</translation>
    </message>
    <message>
        <source>応答速度(cm/s)</source>
        <translation>Response velocity (cm/s)</translation>
    </message>
    <message>
        <source>応答変位(cm)</source>
        <translation>Response displacement (cm)</translation>
    </message>
    <message>
        <source>最大値</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>一層目最大値</source>
        <translation>1st story peak</translation>
    </message>
    <message>
        <source>二層目最大値</source>
        <translation>2nd story peak</translation>
    </message>
    <message>
        <source>現在の値</source>
        <translation>Current values</translation>
    </message>
    <message>
        <source>現在の時刻(s)</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>入力加速度</source>
        <translation>Input acceleration</translation>
    </message>
    <message>
        <source>応答加速度①</source>
        <translation>Acceleration ①</translation>
    </message>
    <message>
        <source>応答加速度②</source>
        <translation>Acceleration ②</translation>
    </message>
    <message>
        <source>応答速度①</source>
        <translation>Velocity ①</translation>
    </message>
    <message>
        <source>応答速度②</source>
        <translation>Velocity ②</translation>
    </message>
    <message>
        <source>応答変位①</source>
        <translation>Displacement ①</translation>
    </message>
    <message>
        <source>応答変位②</source>
        <translation>Displacement ②</translation>
    </message>
    <message>
        <source>青線：一層目の応答</source>
        <translation>Blue: 1st story response</translation>
    </message>
    <message>
        <source>赤線：二層目の応答</source>
        <translation>Red: 2nd story response</translation>
    </message>
    <message>
        <source>１次固有周期(s)：</source>
        <translation>1st-mode period (s):</translation>
    </message>
    <message>
        <source>１次固有周期(s)</source>
        <translation>1st natural period (s)</translation>
    </message>
    <message>
        <source>２次固有周期(s)：</source>
        <translation>2nd-mode period (s):</translation>
    </message>
    <message>
        <source>２次固有周期(s)</source>
        <translation>2nd natural period (s)</translation>
    </message>
    <message>
        <source>強制終了</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>monosway::MainWindow</name>
    <message>
        <source>１質点系振動解析(線形加速度法)</source>
        <translation>One-mass vibration analysis (linear acceleration method)</translation>
    </message>
    <message>
        <source>入力波選択</source>
        <translation>Choose input wave</translation>
    </message>
    <message>
        <source>終了しました。</source>
        <translation>The analysis is finished.</translation>
    </message>
    <message>
        <source>解析終了</source>
        <translation>Analysis finished</translation>
    </message>
    <message>
        <source>終了します。</source>
        <translation>Stop the animation?</translation>
    </message>
    <message>
        <source>強制終了</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>データの保存</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>保存先が選択されていません</source>
        <translation>No save destination has been chosen</translation>
    </message>
    <message>
        <source>建物固有周期(s)</source>
        <translation>Natural period (s)</translation>
    </message>
    <message>
        <source>動画表示</source>
        <translation>Animate</translation>
    </message>
    <message>
        <source>初期設定</source>
        <translation>Building</translation>
    </message>
    <message>
        <source>剛性(kN/㎝)：</source>
        <translation>Stiffness (kN/cm):</translation>
    </message>
    <message>
        <source>質量(kg)：</source>
        <translation>Mass (kg):</translation>
    </message>
    <message>
        <source>減衰定数(%)：</source>
        <translation>Damping ratio (%):</translation>
    </message>
    <message>
        <source>分割時間(s)：</source>
        <translation>Time step (s):</translation>
    </message>
    <message>
        <source>解析時間(s)：</source>
        <translation>Duration (s):</translation>
    </message>
    <message>
        <source>外力選択</source>
        <translation>External action</translation>
    </message>
    <message>
        <source>建物固有周期(s)：</source>
        <translation>Natural period (s):</translation>
    </message>
    <message>
        <source>初期変位(㎝)</source>
        <translation>Initial displacement (cm)</translation>
    </message>
    <message>
        <source>初期速度(㎝/s)</source>
        <translation>Initial velocity (cm/s)</translation>
    </message>
    <message>
        <source>定常波(加速度)固有周期(s)</source>
        <translation>Steady-state acceleration, period (s)</translation>
    </message>
    <message>
        <source>定常波最大値(cm/s2)：</source>
        <translation>Amplitude (cm/s2):</translation>
    </message>
    <message>
        <source>定常波(変位)固有周期(s)</source>
        <translation>Steady-state displacement, period (s)</translation>
    </message>
    <message>
        <source>定常波最大値(cm)：</source>
        <translation>Amplitude (cm):</translation>
    </message>
    <message>
        <source>地震波</source>
        <translation>Earthquake record</translation>
    </message>
    <message>
        <source>地震波選択</source>
        <translation>Choose wave record</translation>
    </message>
    <message>
        <source>固有周期の表示</source>
        <translation>Natural period</translation>
    </message>
    <message>
        <source>解析開始(&amp;A)</source>
        <translation>Run &amp;analysis</translation>
    </message>
    <message>
        <source>保存先選択(&amp;C)</source>
        <translation>&amp;Choose save destination</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>monosway::PictureWindow</name>
    <message>
        <source> ﾌﾟﾗｽ最大値</source>
        <translation> peak (+)</translation>
    </message>
    <message>
        <source> ﾏｲﾅｽ最大値</source>
        <translation> peak (−)</translation>
    </message>
    <message>
        <source>動画、グラフ表示</source>
        <translation>Animation and graphs</translation>
    </message>
    <message>
        <source>入力加速度</source>
        <translation>Input acceleration</translation>
    </message>
    <message>
        <source>応答加速度</source>
        <translation>Response acceleration</translation>
    </message>
    <message>
        <source>応答速度</source>
        <translation>Response velocity</translation>
    </message>
    <message>
        <source>応答変位</source>
        <translation>Response displacement</translation>
    </message>
    <message>
        <source>ﾌﾟﾗｽ最大値</source>
        <translation>Peak (+)</translation>
    </message>
    <message>
        <source>ﾏｲﾅｽ最大値</source>
        <translation>Peak (−)</translation>
    </message>
    <message>
        <source>現時刻の解析結果の値</source>
        <translation>Current values</translation>
    </message>
    <message>
        <source>時刻(s)：</source>
        <translation>Time (s):</translation>
    </message>
    <message>
        <source>入力加速度(cm/s2)</source>
        <translation>Input acceleration (cm/s2)</translation>
    </message>
    <message>
        <source>応答加速度(cm/s2)</source>
        <translation>Response acceleration (cm/s2)</translation>
    </message>
    <message>
        <source>応答速度(cm/s)</source>
        <translation>Response velocity (cm/s)</translation>
    </message>
    <message>
        <source>応答変位(cm)</source>
        <translation>Response displacement (cm)</translation>
    </message>
    <message>
        <source>建物固有周期(s)：</source>
        <translation>Natural period (s):</translation>
    </message>
    <message>
        <source>建物固有周期(s)</source>
        <translation>Natural period (s)</translation>
    </message>
    <message>
        <source>強制終了(&amp;X)</source>
        <translation>Stop (&amp;X)</translation>
    </message>
</context>
<context>
    <name>sway::gui::MainController</name>
    <message>
        <source>データの保存</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>保存終了しました。</source>
        <translation>The files are saved.</translation>
    </message>
</context>
</TS>
